// The timeline walk shared by value tweens and sequences: delay, rounds, completion, callbacks.
#include "engine/Tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Tween/AnimationCurve.h"

namespace Engine::detail {

namespace {
// Frame times summed in floating point may stop a hair short of a duration; that close counts
// as the end, so a 0.5 s tween stepped at 1/60 s completes on frame 30, not 31.
constexpr double kEndTolerance = 1e-6;
}  // namespace

TweenCore::TweenCore(double durationSeconds, Ease easeKind)
    : duration(durationSeconds), ease(easeKind) {}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

void TweenCore::Advance(float deltaTime) {
    if (!alive || !playing || complete || nested) return;
    elapsed += deltaTime;
    double span = Span();
    if (elapsed >= span - kEndTolerance) elapsed = span;
    GotoTime(elapsed);
}

void TweenCore::GotoTime(double t) {
    if (!alive) return;
    t = std::clamp(t, 0.0, Span());
    if (rendered_ && t == time_) return;  // nothing moved (time scale 0, a settled nested tween)
    time_ = t;
    rendered_ = true;
    const unsigned stamp = jumps_;

    if (t < delay) {
        // Only a parent playing backwards brings a started tween back before its start.
        if (started) ReturnToStart();
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (!Invoke(onStart, stamp)) return;
    }
    position = t - delay;

    int round = 0;
    double inLoop = 0.0;
    if (duration <= 0.0) {
        round = loops < 0 ? 0 : loops - 1;
    } else if (loops >= 0 && position >= FullDuration()) {
        round = loops - 1;
        inLoop = duration;
    } else {
        double whole = std::floor(position / duration);
        round = static_cast<int>(std::min(whole, double{std::numeric_limits<int>::max() - 1}));
        inLoop = position - whole * duration;
    }
    // Cross round boundaries one at a time so each step callback sees its own round's end.
    while (loop < round) {
        RenderLoop(loop, duration);
        if (!Still(stamp) || !Invoke(onStepComplete, stamp)) return;
        ++loop;
        if (loopType == LoopType::Restart) OnLoopRestart();
        if (!Still(stamp)) return;
    }
    if (loop > round) {  // a parent playing backwards
        loop = round;
        if (loopType == LoopType::Restart) OnLoopRestart();
        if (!Still(stamp)) return;
    }
    RenderLoop(loop, inLoop);
    if (!Still(stamp) || !Invoke(onUpdate, stamp)) return;

    if (loops < 0 || position < FullDuration()) {
        complete = false;
        return;
    }
    if (!complete) Finish(stamp);
}

void TweenCore::CompleteNow() {
    if (!alive) return;
    ++jumps_;
    if (loops >= 0) {
        elapsed = Span();
        GotoTime(elapsed);
        return;
    }
    // Endless loops have no last round: show the end of the current forward round.
    const unsigned stamp = jumps_;
    if (!started) {
        started = true;
        Startup();
        if (!Invoke(onStart, stamp)) return;
    }
    Render(duration, loopType == LoopType::Yoyo ? loop - loop % 2 : loop);
    if (Still(stamp)) Finish(stamp);
}

void TweenCore::Rewind() {
    if (!alive) return;
    ++jumps_;
    if (started) ReturnToStart();
    elapsed = 0.0;
    rendered_ = false;
    complete = false;
    playing = true;
}

void TweenCore::Kill() {
    if (!alive) return;
    alive = false;
    playing = false;
    ++jumps_;
    OnKilled();
    if (onKill) {
        std::function<void()> callback = std::move(onKill);
        callback();
    }
}

bool TweenCore::Targets(const GameObject& object) const {
    return IsPartOf(target, object);
}

bool TweenCore::MakeFrom(bool /*isRelative*/) {
    Log::Error("Tween: From() works on value and rotation tweens only");
    return false;
}

float TweenCore::Progress(double loopTime) const {
    if (duration <= 0.0) return 1.0f;
    auto x = static_cast<float>(loopTime / duration);
    return curve ? curve->Evaluate(x) : EaseFunction::Evaluate(ease, x);
}

bool TweenCore::Invoke(std::function<void()>& slot, unsigned stamp) {
    if (slot) {
        // Moved out while it runs, so a callback may replace itself without freeing its code.
        std::function<void()> running = std::move(slot);
        running();
        if (!slot) slot = std::move(running);
    }
    return Still(stamp);
}

bool TweenCore::IsPartOf(const void* object, const GameObject& g) {
    if (!object) return false;
    if (object == &g || object == &g.transform()) return true;
    for (auto& c : g.Components()) {
        if (object == static_cast<const Component*>(c.get())) return true;
    }
    return false;
}

void TweenCore::RenderLoop(int loopIndex, double inLoop) {
    bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Render(backwards ? duration - inLoop : inLoop, loopIndex);
}

void TweenCore::ReturnToStart() {
    loop = 0;
    position = 0.0;
    complete = false;
    RewindToStart();
}

void TweenCore::Finish(unsigned stamp) {
    complete = true;
    if (!Invoke(onStepComplete, stamp) || !Invoke(onComplete, stamp)) return;
    if (nested) return;  // the sequence decides what happens next
    if (autoKill) {
        Kill();
    } else {
        playing = false;
    }
}

}  // namespace Engine::detail
