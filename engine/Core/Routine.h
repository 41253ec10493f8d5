// Step sequences: C++20 coroutines resumed by the scene's scheduler each frame or after a wait.
//
//   Routine IBlink() {
//       co_await WaitForSeconds(0.5f);
//       co_await IOther();            // runs IOther at once; resumes when it ends
//   }
//   Coroutine handle = StartCoroutine(IBlink());   // runs up to the first wait before returning
//
// A routine started with StartCoroutine belongs to its host component and stops when the host's
// object is deactivated or destroyed. A routine that throws is logged and ends; whoever awaited
// it is not resumed (the failure does not report back to the caller).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class RoutineScheduler;

namespace detail {

enum class WaitKind { Running, NextFrame, ScaledTime, RealTime, EndOfFrame, Predicate, Routine };

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Component* host = nullptr;
    std::coroutine_handle<> frame;
    WaitKind wait = WaitKind::Running;
    double until = 0.0;       // clock value a timed wait ends at
    long long waitFrame = 0;  // frame the wait began in; a wait always spans a frame
    std::function<bool()> predicate;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines awaiting this one
    bool finished = false;                               // ran to its end
    bool stopped = false;                                // stopped or failed before its end
    bool queued = false;                                 // in the scheduler's running list

    bool IsRunningState() const { return !finished && !stopped; }
};

}  // namespace detail

// Handle of a started routine. Empty handles are never running.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->finished && !state_->stopped; }
    bool IsFinished() const { return state_ && state_->finished; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// The return type of every step sequence.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& s = h.promise().state;
                if (s && !s->stopped) s->finished = true;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// ---- Awaitables -------------------------------------------------------------------------------

// Resume on the next frame's routine phase.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed (stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume after this frame's rendering, before pending destroys.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Continue once the predicate holds; checked at once, then every frame.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
    std::shared_ptr<detail::RoutineState> awaited;
    bool await_ready() const noexcept { return !awaited || awaited->finished; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline Coroutine::Awaiter Coroutine::operator co_await() const {
    return Awaiter{state_};
}

// co_await on an unstarted routine starts it on the same host, at once.
struct Routine::Awaiter {
    Routine routine;
    std::shared_ptr<detail::RoutineState> child;
    bool await_ready() const noexcept { return !routine.Valid(); }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this), {}};
}

}  // namespace Engine
