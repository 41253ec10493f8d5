// Scheduling rules: see Routine.h. Frames are destroyed only when no routine is executing, so a
// routine may stop itself, its caller or its whole host safely from inside.
#include "engine/Core/RoutineScheduler.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"

namespace Engine {

using detail::RoutineState;
using detail::WaitKind;

namespace {
// Sums of 1/60 s drift; a wait of exactly N frames must not slip to N + 1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Step sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("Step sequence failed with an unknown exception");
    }
    if (state) state->stopped = true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : running_) {
        if (s->frame) graveyard_.push_back(std::exchange(s->frame, {}));
    }
    depth_ = 0;
    CollectGarbage();
}

Coroutine RoutineScheduler::Start(Routine routine, Component* host) {
    Routine::Handle h = routine.Release();
    if (!h) {
        Log::Error("StartCoroutine was given an empty routine");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->host = host;
    state->frame = h;
    state->queued = true;
    h.promise().state = state;
    if (host) ++host->runningRoutines_;
    running_.push_back(state);
    Resume(state);
    return Coroutine(state);
}

void RoutineScheduler::Stop(const Coroutine& handle) {
    if (handle.IsRunning()) Discard(*handle.State());
}

void RoutineScheduler::StopAll(Component* host) {
    if (!host || host->runningRoutines_ == 0) return;
    for (auto& s : running_) {
        if (s->host == host && s->queued) Discard(*s);
    }
}

void RoutineScheduler::Park(RoutineState& state, WaitKind kind, double seconds) {
    state.wait = kind;
    state.waitFrame = clock_.frameCount;
    if (kind == WaitKind::ScaledTime) state.until = clock_.gameTime + seconds;
    if (kind == WaitKind::RealTime) state.until = clock_.realTime + seconds;
}

bool RoutineScheduler::IsDue(const RoutineState& s) const {
    if (s.waitFrame >= clock_.frameCount) return false;
    switch (s.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return clock_.gameTime + kTimeEpsilon >= s.until;
        case WaitKind::RealTime:
            return clock_.realTime + kTimeEpsilon >= s.until;
        case WaitKind::Predicate:
            return !s.predicate || s.predicate();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started or parked while this runs wait for a later frame (IsDue's frame check).
    // Held depth: nothing compacts running_ while it is walked by index.
    ++depth_;
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = running_[i];
        if (s->queued && !s->stopped && IsDue(*s)) Resume(s);
    }
    --depth_;
    CollectGarbage();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& s : running_) {
        if (s->queued && s->wait == WaitKind::EndOfFrame) due.push_back(s);
    }
    ++depth_;
    for (auto& s : due) {
        if (s->queued && !s->stopped) Resume(s);
    }
    --depth_;
    CollectGarbage();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(running_.begin(), running_.end(), [](auto& s) { return s->queued; }));
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    s->wait = WaitKind::Running;
    s->predicate = nullptr;
    ++depth_;
    s->frame.resume();
    --depth_;
    if (s->stopped) {
        Discard(*s);
    } else if (s->finished) {
        Complete(s);
    }
    if (depth_ == 0) CollectGarbage();
}

void RoutineScheduler::Discard(RoutineState& s) {
    s.stopped = true;
    s.waiters.clear();  // a stopped routine never reports to whoever awaited it
    if (s.queued) {
        s.queued = false;
        needsCompaction_ = true;
        if (s.host) --s.host->runningRoutines_;
    }
    if (s.frame) graveyard_.push_back(std::exchange(s.frame, {}));
}

void RoutineScheduler::Complete(const std::shared_ptr<RoutineState>& s) {
    if (s->queued) {
        s->queued = false;
        needsCompaction_ = true;
        if (s->host) --s->host->runningRoutines_;
    }
    if (s->frame) graveyard_.push_back(std::exchange(s->frame, {}));
    // Whoever awaited this routine continues in the same frame.
    auto waiters = std::move(s->waiters);
    for (auto& w : waiters) {
        if (w->queued && !w->stopped && w->wait == WaitKind::Routine) Resume(w);
    }
}

void RoutineScheduler::CollectGarbage() {
    if (depth_ != 0) return;
    while (!graveyard_.empty()) {
        auto frames = std::move(graveyard_);
        graveyard_.clear();
        for (auto frame : frames)
            frame.destroy();  // may release more states; loop again
    }
    if (needsCompaction_) {
        std::erase_if(running_, [](auto& s) { return !s->queued; });
        needsCompaction_ = false;
    }
}

// ---- Awaitables -------------------------------------------------------------------------------

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->Park(s, WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->Park(s, WaitKind::ScaledTime, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->Park(s, WaitKind::RealTime, seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->Park(s, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& s = *h.promise().state;
    s.scheduler->Park(s, WaitKind::Predicate);
    s.predicate = std::move(predicate);
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
    auto& self = h.promise().state;
    self->scheduler->Park(*self, WaitKind::Routine);
    // A stopped routine never finishes, so its waiters stay parked until their host stops.
    if (awaited->IsRunningState()) awaited->waiters.push_back(self);
}

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    auto self = h.promise().state;
    child = self->scheduler->Start(std::move(routine), self->host).State();
    if (self->stopped) return true;  // the child stopped us; stay parked until discarded
    if (child && child->finished) return false;  // already over: no frame spent
    self->scheduler->Park(*self, WaitKind::Routine);
    if (child && !child->stopped) child->waiters.push_back(self);
    return true;
}

}  // namespace Engine
