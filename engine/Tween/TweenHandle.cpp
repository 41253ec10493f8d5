// Handle calls forward to the tween's core while it lives and do nothing afterwards.
#include "engine/Tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenCore.h"

namespace Engine {

// Turns the weak reference into an owning one for the length of a call, so the core stays valid
// while its callbacks run. The alive flag needs its own test: a killed tween stays in the
// manager's list until the end of a walk, and lock() still succeeds on it.
template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::Live() const {
    auto core = core_.lock();
    return core && core->alive ? core : nullptr;
}

template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::Controllable(const char* operation) const {
    auto core = Live();
    // A dead tween yields null silently. Only a nested one is reported, because its sequence sets
    // its time and a separate pause, jump or kill would conflict with that.
    if (core && core->nested) {
        Log::Error(std::string("Tween::") + operation +
                   ": ignored, the tween is inside a sequence (control the sequence)");
        return nullptr;
    }
    return core;
}

template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::Editable(const char* operation) const {
    auto core = Live();
    if (!core) return nullptr;
    // The started test comes first, so a tween that is both started and nested reports the started
    // reason.
    const char* why = core->started  ? "the tween has already started"
                      : core->nested ? "the tween is inside a sequence"
                                     : nullptr;
    if (why) {
        Log::Error(std::string("Tween::") + operation + ": ignored, " + why);
        return nullptr;
    }
    return core;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (auto core = Live()) {
        core->ease = ease;
        // A curve takes precedence over the ease, so the new ease would have no effect if it
        // stayed.
        core->curve.reset();
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    // The tween keeps its own copy, so the caller's curve may change or be destroyed afterwards.
    if (auto core = Live()) core->curve = std::make_shared<const AnimationCurve>(curve);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (auto core = Editable("SetDelay")) {
        // NaN compares false with everything, so the range test alone would let it through into
        // the clock.
        if (std::isnan(seconds) || seconds < 0.0f) {
            Log::Error("Tween::SetDelay: the delay must be zero or more; using 0");
            seconds = 0.0f;
        }
        core->delay = seconds;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (auto core = Editable("SetLoops")) {
        if (count < -1) {
            Log::Error("Tween::SetLoops: the count must be -1 (forever) or more; playing once");
            count = 1;
        }
        // Zero plays one round without an error and -1 passes through unchanged, while -5 has been
        // logged and turned into 1 above.
        core->loops = count == 0 ? 1 : count;
        core->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool isRelative) {
    if (auto core = Editable("SetRelative")) core->relative = isRelative;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::From(bool isRelative) {
    if (auto core = Editable("From")) core->MakeFrom(isRelative);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    // The manager reads this flag before each Advance, so a change during play counts from the
    // next step on.
    if (auto core = Live()) core->unscaled = unscaledTime;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (auto core = Live()) core->autoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    if (auto core = Live()) core->id = std::move(id);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(TweenTarget target) {
    if (auto core = Live()) core->target = target.object;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (auto core = Live()) core->onStart = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) core->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onStepComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    if (auto core = Live()) core->onKill = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    if (auto core = Controllable("Pause")) core->playing = false;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    if (auto core = Controllable("Play")) core->playing = true;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Restart() {
    if (auto core = Controllable("Restart")) core->Rewind();
    return Me();
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto core = Controllable("Complete")) core->CompleteNow();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    auto core = Controllable("Kill");
    if (!core) return;
    // CompleteNow already ends a tween with auto-kill on. The Kill below is for one with auto-kill
    // off, which would otherwise stay in the manager's list.
    if (complete) core->CompleteNow();
    core->Kill();
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Live() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto core = Live();
    return core && core->playing && !core->complete;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    auto core = Live();
    return core && core->complete;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto core = Live();
    if (!core) return 0.0f;
    return static_cast<float>(includeLoops ? core->FullDuration() : core->duration);
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    auto core = Live();
    if (!core || !core->started) return 0.0f;
    if (includeLoops) return static_cast<float>(core->position);
    // With a duration of 2 and a position of 5 in round index 2, this gives 5 - 2 * 2 = 1 second.
    // The minimum caps the result at one full round.
    return static_cast<float>(
        std::min(core->duration, core->position - core->loop * core->duration));
}

// Returns a fraction, not a percentage up to 100: three rounds of 2 seconds at position 5 give 5 /
// 6 with loops and 1 / 2 without. An endless tween reports 0 with loops but still shows its
// round's progress without them.
template <class Self>
float TweenHandle<Self>::ElapsedPercentage(bool includeLoops) const {
    auto core = Live();
    if (!core) return 0.0f;
    float total = Duration(includeLoops);
    if (std::isinf(total)) return 0.0f;
    // Avoids dividing by zero: a tween without length is either not done or done.
    if (total <= 0.0f) return core->complete ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / total;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    auto core = Live();
    if (!core) return 0;
    // The loop field is an index, so the second of three rounds gives 1, and completion gives 3.
    // An endless tween has -1 as its count, so it keeps reporting the index.
    return core->complete && core->loops >= 0 ? core->loops : core->loop;
}

template <class Self>
const void* TweenHandle<Self>::Target() const {
    auto core = Live();
    return core ? core->target : nullptr;
}

template <class Self>
std::string TweenHandle<Self>::Id() const {
    auto core = Live();
    return core ? core->id : std::string();
}

template <class Self>
WaitUntil TweenHandle<Self>::WaitForCompletion() const {
    return WaitUntil([core = core_] {
        // Captures the weak pointer, not the handle, so the wait outlasts the handle without
        // keeping the tween alive. An expired or empty reference ends the wait at once.
        auto c = core.lock();
        return !c || !c->alive || c->complete;
    });
}

// The member bodies exist only in this file, so other files can link only against the types
// instantiated here. A new handle type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace Engine
