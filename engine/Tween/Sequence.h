// Handle of a tween sequence: tweens and callbacks on one timeline, played, looped, completed
// and killed as one. Its duration is the sum of what was appended; joined tweens overlap.
// A sequence's own ease is Linear unless set, so the tweens inside keep their timing.
#pragma once

#include <functional>

#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenHandle.h"

namespace Engine {

namespace detail {
class SequenceCore;
}

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    // A sequence can go wherever a tween can, including into another sequence.
    operator Tween() const { return Tween(core_); }

    // Layout, before the sequence starts. Added tweens belong to the sequence from then on.
    Sequence& Append(const Tween& tween);  // after everything so far
    Sequence& Join(const Tween& tween);    // together with the last appended tween
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);  // shifts everything later
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    std::shared_ptr<detail::SequenceCore> Core() const;
};

}  // namespace Engine
