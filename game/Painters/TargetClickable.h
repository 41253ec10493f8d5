// The tap target of an actor (or a helicopter pad): its collider is what the touch ray hits,
// and a release forwards the tap to the actor and the level's tutorial and hint logic.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/Painters/IClickable.h"
#include "game/Painters/TapTarget.h"

namespace Engine {
class BoxCollider;
}

class ObjectCarBehaviour;
class PuzzleCarManager;

// What the booster popup is shown with: which booster, its coin price, whether the player can
// pay it, and what follows a watched ad or a payment (the popup runs one of the two).
struct PopupBoosterData {
    bool isHint = false;
    bool isHelicopter = false;
    bool isEnoughMoney = false;
    std::int32_t moneyCount = 0;
    std::function<void()> OnCompleteAds;
    std::function<void()> OnCompleteMoney;
};

class TargetClickable : public Engine::Component, public IClickable, public TapTarget {
    UNJAM_COMPONENT(TargetClickable)
public:
    ObjectCarBehaviour* Behaviour = nullptr;  // empty for a helicopter pad
    Engine::BoxCollider* _collider = nullptr;

    // Stores the actor and finds the collider on this object.
    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void ToggleCollider(bool isOn) override;

    void OnInputPress() override {}
    void OnInputRelease() override;
    void OnInputMove() override {}
    void OnInputMoveOut() override {}

    // The helicopter pad's offer of a fresh helicopter: the booster popup, shown with a
    // PopupBoosterData as its first parameter.
    void OfferHelicopter();
    // The pad's prepared helicopter comes back (nothing on an object that is no pad).
    void ResetHeli();
    // Coin price of the helicopter booster, from the in-level booster bar.
    static std::int32_t HelicopterPrice();

    // The router must not keep a pressed target that is gone.
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The actor's board, else the board this object lies in, else the current one.
    PuzzleCarManager* Board() const;
};
