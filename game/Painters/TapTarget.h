// What an actor asks of its tap target, without the touch code (which knows the actors, the
// pads and the board): TargetClickable implements it; an actor reaches it through its
// clickable pointer with Of.
#pragma once

#include "engine/Core/Routine.h"

class ObjectCarBehaviour;
class TargetClickable;
namespace Engine {
class GameObject;
}

class TapTarget {
public:
    virtual ~TapTarget() = default;

    // The target behind a target pointer (null for null), and the first among an object and
    // its children, inactive ones included; both are defined beside TargetClickable.
    static TapTarget* Of(TargetClickable* target);
    static TargetClickable* In(const Engine::GameObject& object);

    virtual Engine::Routine IInit(ObjectCarBehaviour* behaviour) = 0;
    virtual void ToggleCollider(bool isOn) = 0;
};
