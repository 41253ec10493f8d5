// The house motions: the curves and the settings they go with.
#include "framework/GUI/GUIAnimPresets.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIAnimation.h"
#include "framework/GUI/GUIHandlerBase.h"

namespace Corvane::GUI {

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// From v0 to v1 over [t0, t1], fast at the start and flat at the end (out-quad).
Keyframe SlowingFrom(float t0, float v0, float t1, float v1) {
    // The out tangent is twice the average slope, which makes the segment a parabola when the end
    // key is flat. For SlideInCurve that is 2 * (0 - 1) / 0.35, about -5.71 per second. t1 must
    // differ from t0.
    return {t0, v0, 0.0f, 2.0f * (v1 - v0) / (t1 - t0)};
}
// The same segment's end key, arriving flat.
Keyframe FlatAt(float t, float v) {
    return {t, v, 0.0f, 0.0f};
}

GUIAnimation& AddAnimation(Engine::GameObject& element, GUIAnimType type, AnimationCurve curve,
                           GUIAnimPlayType play, bool autoPlay) {
    auto& anim = element.AddComponent<GUIAnimation>();
    anim.animType = type;
    anim.animCurve = std::move(curve);
    anim.playType = play;
    anim.autoPlay = autoPlay;
    return anim;
}

}  // namespace

AnimationCurve GUIAnimPresets::PopInCurve() {
    // Overshoots to 1.06 at 0.2 s and settles at 1, the value PopOutCurve starts from, so a hide
    // after a finished show begins without a jump.
    return AnimationCurve({FlatAt(0.0f, 0.6f), FlatAt(0.2f, 1.06f), FlatAt(0.3f, 1.0f)});
}

AnimationCurve GUIAnimPresets::PopOutCurve() {
    // Speeding up: flat at the start, steepest at the end (in-quad).
    return AnimationCurve({FlatAt(0.0f, 1.0f), {0.15f, 0.6f, 2.0f * (0.6f - 1.0f) / 0.15f, 0.0f}});
}

AnimationCurve GUIAnimPresets::SlideInCurve() {
    return AnimationCurve({SlowingFrom(0.0f, 1.0f, 0.35f, 0.0f), FlatAt(0.35f, 0.0f)});
}

AnimationCurve GUIAnimPresets::SlideOutCurve() {
    // Show runs from 1 to 0 and hide from 0 to -1, so the value keeps falling through both instead
    // of turning back. The last key arrives at 2 * -1 / 0.25 = -8 per second.
    return AnimationCurve({FlatAt(0.0f, 0.0f), {0.25f, -1.0f, 2.0f * -1.0f / 0.25f, 0.0f}});
}

AnimationCurve GUIAnimPresets::PulseCurve(float amount, float period) {
    // Written as a negated comparison so that NaN is caught along with zero and negative periods.
    if (!(period > 0.0f)) {
        Engine::Log::Error("GUIAnimPresets::PulseCurve: period must be positive; using 1 s");
        period = 1.0f;
    }
    // Both ends are 0 with flat tangents, so a loop joins without a jump or a kink.
    return AnimationCurve(
        {FlatAt(0.0f, 0.0f), FlatAt(period * 0.5f, amount), FlatAt(period, 0.0f)});
}

void GUIAnimPresets::PopupZoom(GUIHandlerBase& handler) {
    // Type, motions and curves are all overwritten, so a caller's own adjustments belong after
    // this call.
    handler.guiAnimType = GUIAnimationType::Scripting;
    handler.showAnim = GUIAnimShowHide::Zoom;
    handler.hideAnim = GUIAnimShowHide::Zoom;
    handler.showCurve = PopInCurve();
    handler.hideCurve = PopOutCurve();
}

void GUIAnimPresets::SlideIn(GUIHandlerBase& handler, GUIAnimShowHide axis) {
    if (axis != GUIAnimShowHide::MoveHorizontal && axis != GUIAnimShowHide::MoveVertical) {
        Engine::Log::Error("GUIAnimPresets::SlideIn: " + std::to_string(static_cast<int>(axis)) +
                           " is no move; sliding horizontally");
        // The fallback keeps the slide curves from being paired with a motion such as Zoom, which
        // would read their values differently.
        axis = GUIAnimShowHide::MoveHorizontal;
    }
    handler.guiAnimType = GUIAnimationType::Scripting;
    handler.showAnim = axis;
    handler.hideAnim = axis;
    handler.showCurve = SlideInCurve();
    handler.hideCurve = SlideOutCurve();
}

GUIAnimation& GUIAnimPresets::Pulse(Engine::GameObject& element, float amount, float period) {
    return AddAnimation(element, GUIAnimType::Zoom, PulseCurve(amount, period),
                        GUIAnimPlayType::Loop, true);
}

GUIAnimation& GUIAnimPresets::PopIn(Engine::GameObject& element, float delay, float seconds) {
    if (delay < 0.0f) delay = 0.0f;
    if (!(seconds > 0.0f)) seconds = 0.35f;
    // Zoom scales by (1 + value): -1 is nothing, 0 the element's own size.
    std::vector<Keyframe> keys;
    keys.push_back(FlatAt(0.0f, -1.0f));
    // Holds the element at nothing until the delay ends; without this key it would start growing
    // at once. With no delay it is left out, since it would repeat the key at time 0.
    if (delay > 0.0f) keys.push_back(FlatAt(delay, -1.0f));
    // With delay 0.2 and seconds 0.35, the size peaks at 1.1 at 0.445 s and settles at 1 at 0.55
    // s.
    keys.push_back(FlatAt(delay + seconds * 0.7f, 0.1f));
    keys.push_back(FlatAt(delay + seconds, 0.0f));
    return AddAnimation(element, GUIAnimType::Zoom, AnimationCurve(std::move(keys)),
                        GUIAnimPlayType::Once, true);
}

GUIAnimation& GUIAnimPresets::CountUp(Engine::GameObject& element, Engine::Text& text, int from,
                                      int to, float seconds, bool autoPlay) {
    // Also protects SlowingFrom, which divides by this duration.
    if (!(seconds > 0.0f)) seconds = 0.8f;
    auto& anim = AddAnimation(
        element, GUIAnimType::ScrollInt,
        AnimationCurve({SlowingFrom(0.0f, 0.0f, seconds, 1.0f), FlatAt(seconds, 1.0f)}),
        GUIAnimPlayType::Once, autoPlay);
    // The curve only carries progress from 0 to 1; the text and the two end numbers are set
    // separately here.
    anim.textBox = &text;
    anim.fromInt = from;
    anim.toInt = to;
    return anim;
}

GUIAnimation& GUIAnimPresets::Blink(Engine::GameObject& element, float period,
                                    float showingPercent) {
    if (!(period > 0.0f)) period = 0.8f;
    // The straight ramp gives the position within the period, starting over with each loop.
    auto& anim =
        AddAnimation(element, GUIAnimType::Blink, AnimationCurve::Linear(0.0f, 0.0f, period, 1.0f),
                     GUIAnimPlayType::Loop, true);
    anim.showingPercent = showingPercent;
    return anim;
}

}  // namespace Corvane::GUI
