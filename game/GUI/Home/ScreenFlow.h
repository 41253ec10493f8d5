// What the home, result and reward screens share: the press feedback of their buttons, leaving
// through the loading cover, and the counting of a number into a text.
#pragma once

#include <functional>
#include <string>

#include "engine/Tween/Tween.h"

namespace Engine {
class Text;
}

class ScreenFlow {
public:
    // A light haptic tick and the sound "button".
    static void PressFeedback();
    // Covers the view with the loading screen and runs onComplete behind it. Without a loading
    // screen nothing would ever call back, so onComplete runs at once.
    static void ThroughLoading(std::function<void()> onComplete);
    // Counts the text from `from` to `to` in plain decimal, writing every step and the end.
    // The tween is tagged with id so that a screen can complete all of its tweens at once.
    static Engine::Tween CountText(Engine::Text& text, int from, int to, float duration,
                                   const std::string& id);
    // The player's level, 1 before the record exists.
    static int PlayerLevel();
};
