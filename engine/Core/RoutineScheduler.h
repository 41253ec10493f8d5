// Runs a scene's step sequences: starts them, parks them on their waits, resumes them in the
// frame-loop phases, and stops them when asked or when their host goes away.
#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"

namespace Engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. host may be null (a scene-wide routine).
    Coroutine Start(Routine routine, Component* host);
    void Stop(const Coroutine& handle);
    void StopAll(Component* host);

    // Frame-loop phases.
    void ResumeFrameWaits();  // next frame, scaled and real time, predicates
    void ResumeEndOfFrame();

    size_t RunningCount() const;

    // Used by the awaitables.
    void Park(detail::RoutineState& state, detail::WaitKind kind, double seconds = 0.0);

private:
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Discard(detail::RoutineState& state);
    void Complete(const std::shared_ptr<detail::RoutineState>& state);
    bool IsDue(const detail::RoutineState& state) const;
    void CollectGarbage();

    const FrameClock& clock_;
    std::vector<std::shared_ptr<detail::RoutineState>> running_;  // in start order
    std::vector<std::coroutine_handle<>> graveyard_;  // frames to destroy once none executes
    int depth_ = 0;                                   // routines executing on the stack
    bool needsCompaction_ = false;
};

}  // namespace Engine
