// A helicopter: tapped, it lifts off and waits; the next car tapped becomes its target.
#pragma once

#include "game/Cars/Common/ObjectCarBehaviour.h"

namespace Engine {
class GameObject;
}

class CarBehaviour;

class HelicopterBehaviour : public ObjectCarBehaviour {
    UNJAM_COMPONENT(HelicopterBehaviour)
public:
    HelicopterBehaviour() { totalMoveStep = 30; }

    Engine::GameObject* RootCarryTarget = nullptr;  // a carried car hangs here (template)
    CarBehaviour* Target = nullptr;                 // the car picked to be carried
    Engine::Coroutine animSetupMove;                // the lift-off

    // It stands near its pad cell's upper-right corner.
    Engine::Vector3 OffsetTile() const override { return {0.99f, 0.99f, 0.0f}; }
    ObjectType Type() const override { return ObjectType::Helicopter; }
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    // Every tap goes to the board, which arms or cancels the wait for a car.
    void OnClicked() override;
    void OnFinishMove() override;
    // Prepares a hidden replacement on the pad this helicopter stood on, and makes the pad offer
    // it; a helicopter from no pad leaves nothing behind.
    void SetupHeliSpace(const Engine::Vector3& positionSpace) override;

    // The board hands over the tapped actor: a car becomes the target; then it lifts off.
    void OnHeliWaitForBehaviourInput(ObjectCarBehaviour* behaviour);
    // Active (waiting for a car) or at rest.
    void OnToggleActive(bool isON);
    // Starts the initialisation again with the same board.
    void ReInit();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine ILiftOff();
};
