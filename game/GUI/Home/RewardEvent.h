// Called by the chest's opening animation at its set moments.
#pragma once

#include <functional>

#include "engine/Core/Component.h"

class RewardEvent : public Engine::Component {
    UNJAM_COMPONENT(RewardEvent)
public:
    static constexpr const char* kOpenState = "open";  // the chest's opening animation

    void OnStartAnim();  // enables the animation player and plays the opening
    void OnStopAnim();   // disables the animation player below
    // The lid is open: runs onShowReward, through which the screen that dropped the chest puts
    // the item row into it and reveals the items.
    void ShowReward();

    std::function<void()> onShowReward;
};
