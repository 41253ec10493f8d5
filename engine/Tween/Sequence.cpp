// Sequence layout calls, forwarded to the sequence's timeline while it lives.
#include "engine/Tween/Sequence.h"

#include "engine/Tween/SequenceCore.h"

namespace Engine {

// Passes layout calls on to the shared sequence core. Each call obtains the core first, does
// nothing if there is none, and returns the handle so that calls can be chained. Checking the
// arguments is left to the core.
std::shared_ptr<detail::SequenceCore> Sequence::Core() const {
    // Sequence handles are only ever made around sequence cores (Tweens::NewSequence).
    return std::static_pointer_cast<detail::SequenceCore>(Live());
}

Sequence& Sequence::Append(const Tween& tween) {
    // A tween that is already gone locks to null, which the core reports and ignores.
    if (auto core = Core()) core->Append(tween.core_.lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = Core()) core->Join(tween.core_.lock());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto core = Core()) core->Insert(atTime, tween.core_.lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Core()) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto core = Core()) core->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback is moved on only when a core exists; otherwise it is discarded with the
    // parameter.
    if (auto core = Core()) core->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto core = Core()) core->InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace Engine
