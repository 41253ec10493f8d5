// What Tween and Sequence handles share: settings, callbacks, control and state. A handle is a
// weak reference: once its tween has died every call is a no-op and IsActive() is false.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/TweenTarget.h"

namespace Engine {

class AnimationCurve;

namespace detail {
class TweenCore;
}

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // ---- Settings ----
    // Ease, curve and callbacks may change at any time. Delay, loops, relative and From only
    // before the tween starts and before it is placed in a sequence.
    Self& SetEase(Ease ease);
    Self& SetEase(const AnimationCurve& curve);  // progress from a curve over time 0..1
    Self& SetDelay(float seconds);
    Self& SetLoops(int count, LoopType type = LoopType::Restart);  // -1 loops forever
    // The end value is an offset from the start value.
    Self& SetRelative(bool isRelative = true);
    // Plays from the given value to the current one; the given value is applied at once.
    Self& From(bool isRelative = false);
    Self& SetUpdate(bool unscaledTime);  // true: moves in real time, whatever the time scale
    Self& SetAutoKill(bool autoKill);    // false: stays, paused at the end, for Restart
    Self& SetId(std::string id);
    Self& SetTarget(TweenTarget target);

    Self& OnStart(std::function<void()> callback);         // once, when the delay is over
    Self& OnUpdate(std::function<void()> callback);        // after every move
    Self& OnStepComplete(std::function<void()> callback);  // at the end of every round
    Self& OnComplete(std::function<void()> callback);      // at the end of the last round
    Self& OnKill(std::function<void()> callback);          // when it dies, however it dies

    // ---- Control (top-level tweens; a tween inside a sequence follows its sequence) ----
    Self& Pause();
    Self& Play();
    Self& Restart();  // back to the start values and the beginning of the delay, playing
    // Jumps to the end values, runs OnComplete, and dies (unless auto-kill is off).
    void Complete();
    // Dies at once; with complete, jumps to the end values and runs OnComplete first.
    void Kill(bool complete = false);

    // ---- State ----
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // delay excluded; infinite when endless
    float Elapsed(bool includeLoops = true) const;   // time past the delay
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    const void* Target() const;
    std::string Id() const;
    // For step sequences: co_await tween.WaitForCompletion() resumes once it has completed or
    // died.
    WaitUntil WaitForCompletion() const;

    bool operator==(const TweenHandle& other) const { return Live() == other.Live(); }

protected:
    friend class Sequence;  // takes tweens in by their core

    std::shared_ptr<detail::TweenCore> Live() const;  // null once the tween has died
    // Live and free to be controlled on its own; logs an error for tweens inside a sequence.
    std::shared_ptr<detail::TweenCore> Controllable(const char* operation) const;
    // Live, not started and not in a sequence; logs why not otherwise.
    std::shared_ptr<detail::TweenCore> Editable(const char* operation) const;
    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace Engine
