// What the loading screen is opened with; level play and the start-up hand it over without
// knowing the screen.
#pragma once

#include <functional>

struct LoadingScreenData {
    std::function<void()> OnComplete;  // run when the screen is shown
};
