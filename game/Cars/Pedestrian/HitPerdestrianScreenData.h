// What the pedestrian-hit screen is shown with: its two answers after an accident.
#pragma once

#include <functional>

struct HitPerdestrianScreenData {
    std::function<void()> OnClickRevice;  // revive the pedestrian for a rewarded ad
    std::function<void()> OnClickReject;  // give the accident up
};
