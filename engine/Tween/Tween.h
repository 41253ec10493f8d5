// Handle of a running tween, returned by the Tweens factories. Cheap to copy; safe to keep
// after the tween has died.
#pragma once

#include "engine/Tween/TweenHandle.h"

namespace Engine {

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

}  // namespace Engine
