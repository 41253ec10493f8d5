// The shared state and clock of every tween: delay, loops, easing, callbacks, and the walk of a
// tween's timeline that value tweens and sequences render on. Game code holds Tween handles.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace Engine {

class AnimationCurve;
class GameObject;

namespace detail {

class TweenCore {
public:
    TweenCore(double duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings ----
    const void* target = nullptr;
    std::string id;
    double duration = 0.0;  // one round, delay excluded
    double delay = 0.0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = EaseFunction::kDefault;
    std::shared_ptr<const AnimationCurve> curve;  // replaces ease when set
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- State ----
    bool alive = true;     // false once killed; handles then ignore every call
    bool playing = true;   // advanced by the manager (top-level tweens only)
    bool started = false;  // delay over and start values captured
    bool complete = false;
    bool nested = false;    // owned by a sequence, which moves it instead of the manager
    int loop = 0;           // round the tween is in
    double elapsed = 0.0;   // top-level clock, delay included
    double position = 0.0;  // time past the delay, rounds included

    double FullDuration() const;  // all rounds, delay excluded; infinite for endless loops
    double Span() const { return delay + FullDuration(); }

    // Per frame, for tweens the manager runs.
    void Advance(float deltaTime);
    // Moves the timeline to t (delay included), running the callbacks crossed on the way.
    void GotoTime(double t);
    // Jumps to the end values and runs OnComplete; then dies unless auto-kill is off.
    void CompleteNow();
    // Back to the start values and the beginning of the delay.
    void Rewind();
    // Dies at once, values left where they are; runs OnKill.
    void Kill();

    // This tween or one of its nested tweens works on the object, its transform or a component.
    virtual bool Targets(const GameObject& object) const;
    // Makes the given value the start and the current one the end, applied at once.
    virtual bool MakeFrom(bool isRelative);

protected:
    // Captures start values; called once, when the delay has passed.
    virtual void Startup() {}
    // Shows the tween at loopTime (0..duration) of round loopIndex, direction already applied.
    virtual void Render(double loopTime, int loopIndex) = 0;
    // Returns everything to its start values.
    virtual void RewindToStart() { Render(0.0, 0); }
    // A restart round begins (sequences rewind their tweens here).
    virtual void OnLoopRestart() {}
    virtual void OnKilled() {}

    // Eased progress 0..1 (may overshoot) at loopTime of a round.
    float Progress(double loopTime) const;
    // Runs a callback slot; false when the tween died or was jumped meanwhile, so the caller
    // stops walking a timeline that is no longer its own.
    bool Invoke(std::function<void()>& slot, unsigned stamp);
    bool Still(unsigned stamp) const { return alive && jumps_ == stamp; }
    static bool IsPartOf(const void* target, const GameObject& object);

    unsigned jumps_ = 0;  // bumped by every outside jump (complete, rewind, kill)

private:
    void RenderLoop(int loopIndex, double inLoop);
    void ReturnToStart();
    void Finish(unsigned stamp);

    double time_ = 0.0;  // last time rendered, delay included
    bool rendered_ = false;
};

}  // namespace detail
}  // namespace Engine
