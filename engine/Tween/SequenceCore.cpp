// Sequence layout and playback: nested tweens capture their start values when the playhead
// first reaches them, and callbacks run whenever the playhead crosses their time.
#include "engine/Tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"

namespace Engine::detail {

// Plays tweens and callbacks from one list sorted by start time. Layout calls pass through
// CanEdit, and Place keeps the order and grows the duration. Render then compares the new position
// with lastTime_ and walks the list forward or backward, driving each tween by its local time.
// Layout is refused once started, so the list keeps its shape during a walk even if a callback
// tries to edit it.
SequenceCore::SequenceCore() : TweenCore(0.0, Ease::Linear) {}  // nested tweens keep their own

bool SequenceCore::CanEdit(const char* operation) const {
    const char* why = !alive    ? "it has been killed"
                      : started ? "it has already started"
                      : nested  ? "it is inside another sequence"
                                : nullptr;
    if (why) Log::Error(std::string("Sequence::") + operation + ": ignored, " + why);
    return why == nullptr;
}

void SequenceCore::Place(double atTime, Item item) {
    if (std::isnan(atTime) || atTime < 0.0) {
        Log::Error("Sequence: a negative or invalid time is placed at 0");
        atTime = 0.0;
    }
    item.start = atTime;
    // The span is read once, here. A 2 s tween placed at 0.5 in a 1 s sequence stretches it to 2.5
    // s.
    double end = atTime + (item.tween ? item.tween->Span() : 0.0);
    // upper_bound lands after items with the same start, which keeps ties in the order added.
    auto at = std::upper_bound(items_.begin(), items_.end(), atTime,
                               [](double t, const Item& i) { return t < i.start; });
    items_.insert(at, std::move(item));
    duration = std::max(duration, end);
}

void SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("Insert")) return;
    // The null test has to come first, as the later ones dereference tween.
    const char* why = !tween                ? "no tween"
                      : tween.get() == this ? "a sequence cannot hold itself"
                      : !tween->alive       ? "the tween has been killed"
                      : tween->nested       ? "the tween is already in a sequence"
                      : tween->started      ? "the tween is already running"
                                            : nullptr;
    if (why) {
        Log::Error(std::string("Sequence: tween not added, ") + why);
        return;
    }
    // An endless tween would make the duration infinite, so loops is corrected before Place reads
    // the span.
    if (tween->loops < 0) {
        Log::Error("Sequence: a tween looping forever plays once inside a sequence");
        tween->loops = 1;
    }
    // A nested tween ignores Advance, so from here on it moves only when the sequence calls
    // GotoTime.
    tween->nested = true;
    tween->playing = false;
    Place(atTime, Item{0.0, tween, nullptr});
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("Append")) return;
    // Saved because Insert grows duration. After appending 2 s and then 1 s tweens, the second
    // starts at 2 and a Join lands there too.
    double at = duration;
    size_t before = items_.size();
    Insert(at, tween);
    // Insert may refuse the tween; the Join position moves only if an item was really added.
    if (items_.size() > before) lastAppendStart_ = at;
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    Insert(lastAppendStart_, tween);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return;
    if (std::isnan(seconds) || seconds < 0.0) {
        Log::Error("Sequence::AppendInterval: the interval must be zero or more");
        return;
    }
    duration += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit("PrependInterval")) return;
    if (std::isnan(seconds) || seconds < 0.0) {
        Log::Error("Sequence::PrependInterval: the interval must be zero or more");
        return;
    }
    // Shifting every item equally keeps the list sorted, and moving lastAppendStart_ with them
    // keeps Join lined up.
    for (Item& item : items_)
        item.start += seconds;
    lastAppendStart_ += seconds;
    duration += seconds;
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    if (!CanEdit("InsertCallback")) return;
    // An item with neither callback nor tween would be taken for a tween during playback and
    // dereferenced as null.
    if (!callback) return;
    Place(atTime, Item{0.0, nullptr, std::move(callback)});
}

bool SequenceCore::Targets(const GameObject& object) const {
    if (TweenCore::Targets(object)) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return i.tween && i.tween->Targets(object); });
}

void SequenceCore::Render(double loopTime, int /*loopIndex*/) {
    double t = loopTime;
    if (duration > 0.0 && (curve || ease != Ease::Linear)) {
        // The sequence's own ease reshapes its whole timeline; overshoot is held at the ends.
        t = duration * std::clamp(static_cast<double>(Progress(loopTime)), 0.0, 1.0);
    }
    // Kill, Rewind and CompleteNow change jumps_, so the walk can tell that a callback moved or
    // ended this sequence and stop.
    const unsigned stamp = jumps_;
    bool ok = (lastTime_ < 0.0 || t >= lastTime_) ? Forward(t, stamp) : Backward(t, true, stamp);
    // Skipped after an interrupted walk, so the position left by the jump is not overwritten.
    if (ok) lastTime_ = t;
}

bool SequenceCore::Forward(double t, unsigned stamp) {
    for (Item& item : items_) {
        if (item.callback) {
            // Fires for starts after lastTime_ up to and including t, so stepping from 0.9 to 1.0
            // runs a callback at 1.0 once. The initial -1 lets one at 0 fire.
            if (lastTime_ < item.start && item.start <= t && !Invoke(item.callback, stamp))
                return false;
            continue;
        }
        double local = t - item.start;
        if (local < 0.0 || !item.tween->alive) continue;  // not reached: still at its start
        item.tween->GotoTime(local);
        if (!Still(stamp)) return false;
    }
    return true;
}

bool SequenceCore::Backward(double t, bool runCallbacks, unsigned stamp) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        if (item.callback) {
            // The mirrored range: t counts, lastTime_ does not, so a callback just fired at the
            // turning point is not repeated.
            if (runCallbacks && t <= item.start && item.start < lastTime_ &&
                !Invoke(item.callback, stamp))
                return false;
            continue;
        }
        TweenCore& tween = *item.tween;
        double local = t - item.start;
        // Skips tweens that never captured a start and those whose end the playhead has not yet
        // come back to.
        if (!tween.started || !tween.alive || local > tween.Span()) continue;
        // Tweens starting after t are put back to their own beginning.
        tween.GotoTime(std::max(local, 0.0));
        if (!Still(stamp)) return false;
    }
    return true;
}

void SequenceCore::RewindToStart() {
    // Silent: a restart shows the start again without replaying callbacks backwards.
    if (Backward(0.0, false, jumps_)) lastTime_ = -1.0;
}

void SequenceCore::OnKilled() {
    for (Item& item : items_) {
        if (item.tween) item.tween->Kill();
    }
}

}  // namespace Engine::detail
