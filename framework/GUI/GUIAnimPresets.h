// The house motions, ready to put on handlers and view elements from the screens' templates:
//
//   GameScreens::Register(id, "GUI/PausePopup", [](Engine::GameObject& host) -> GUIHandlerBase& {
//       auto& handler = host.AddComponent<ScreenHandler>();
//       GUIAnimPresets::PopupZoom(handler);   // or SlideIn(handler)
//       return handler;
//   });
//   GUIAnimPresets::Pulse(playButton.gameObject());              // call-to-action breathing
//   GUIAnimPresets::CountUp(coins.gameObject(), coins, 0, 250);  // the view sets toInt in Show
//
// Transitions move every element directly under the view's canvas and always end in the built
// layout. A dimmer that should not zoom or slide belongs on the canvas object itself (or under
// an element that does not move), not beside the panel.
#pragma once

#include "engine/Tween/AnimationCurve.h"
#include "framework/GUI/GUITypes.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Corvane::GUI {

class GUIAnimation;
class GUIHandlerBase;

class GUIAnimPresets {
public:
    // ---- Curves (value over seconds) ----
    // Zoom show: from 0.6 of the size, a little past full size, settling at 1 (0.3 s).
    static Engine::AnimationCurve PopInCurve();
    // Zoom hide: from full size down to 0.6, speeding up (0.15 s).
    static Engine::AnimationCurve PopOutCurve();
    // Move show: one screen away (1) to in place (0), slowing down (0.35 s).
    static Engine::AnimationCurve SlideInCurve();
    // Move hide: in place (0) to one screen away on the other side (-1), speeding up (0.25 s).
    static Engine::AnimationCurve SlideOutCurve();
    // Element zoom: 0 -> amount -> 0 over one period, for a Loop.
    static Engine::AnimationCurve PulseCurve(float amount = 0.06f, float period = 1.0f);

    // ---- Handler transitions ----
    // Popups: pop in on show, shrink away on hide.
    static void PopupZoom(GUIHandlerBase& handler);
    // Full screens: come in from the right (MoveHorizontal) or from the top (MoveVertical) and
    // leave the other way. Any other kind is logged and taken as MoveHorizontal.
    static void SlideIn(GUIHandlerBase& handler,
                        GUIAnimShowHide axis = GUIAnimShowHide::MoveHorizontal);

    // ---- Element animations (added to the element; autoPlay runs them with every show) ----
    // Endless gentle breathing of a call-to-action button.
    static GUIAnimation& Pulse(Engine::GameObject& element, float amount = 0.06f,
                               float period = 1.0f);
    // Grows from nothing to its size with a small overshoot, after delay seconds (stars,
    // rewards appearing one after another).
    static GUIAnimation& PopIn(Engine::GameObject& element, float delay = 0.0f,
                               float seconds = 0.35f);
    // Counts text from `from` to `to` over seconds, slowing at the end; a view may change
    // fromInt / toInt in its Show, before the autoplay starts.
    static GUIAnimation& CountUp(Engine::GameObject& element, Engine::Text& text, int from, int to,
                                 float seconds = 0.8f, bool autoPlay = true);
    // Endless blinking: visible for showingPercent of each period ("tap here" hints).
    static GUIAnimation& Blink(Engine::GameObject& element, float period = 0.8f,
                               float showingPercent = 0.6f);
};

}  // namespace Corvane::GUI
