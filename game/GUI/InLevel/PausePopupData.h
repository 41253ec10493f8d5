// What the pause popup is shown with: what closing it resumes.
#pragma once

#include <functional>

struct PausePopupData {
    std::function<void()> OnClose;
};
