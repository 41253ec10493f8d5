// Base of the movement components: finds the actor's anchors, lays them out along its facing,
// keeps the move state and relays start, stop, reverse, finish and the per-frame step.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/Cars/Common/ActorPart.h"

class ObjectCarBehaviour;
class AnchorBehaviour;

class BehaviourMovement : public Engine::Component, public ActorPart {
public:
    bool isInit = false;
    bool isMove = false;          // the per-frame anchor step runs only while set
    bool isMoveBackward = false;  // while moving, the anchors back up
    ObjectCarBehaviour* Behaviour = nullptr;
    std::vector<AnchorBehaviour*> ListAnchors;  // hierarchy order: First … Last

    virtual void IMenu_Init(ObjectCarBehaviour* behaviour);
    // Looks the anchors up and lays them out; takes one frame.
    virtual Engine::Routine IInit(ObjectCarBehaviour* behaviour);
    virtual void OnStartMovebackward() {}
    virtual void OnFinishMove() {}
    virtual Engine::Routine OnStartMove();
    virtual Engine::Routine OnStartStop();
    virtual void OnUpdateMovement() {}

    // ListAnchors, looked up among the active children when still empty.
    const std::vector<AnchorBehaviour*>& GetListAnchors();
    bool ToggleIsMove(bool isOn) { return isMove = isOn; }
    bool IsMovingForward() const { return isMove && !isMoveBackward; }

    // Looks the anchors up among the children, then anchor i goes to the local position
    // i × step(facing).
    void LayOutAnchors(bool includeInactive);

    // As the actor's part: its per-frame work, editor set-up and anchors' occupancy.
    BehaviourMovement* AsMovement() override { return this; }
    void BeforeMenuInit(ObjectCarBehaviour& actor) override;
    void MenuInitPart(ObjectCarBehaviour& actor) override { IMenu_Init(&actor); }
    void UpdatePart() override { OnUpdateMovement(); }
    void ToggleAnchorsStay(bool isOn) override;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // Initialises the anchors one after the other, each to its end, as First … Middle … Last;
    // then the movement is initialised and idle.
    Engine::Routine IInitAnchorsInOrder();
    // isMove on, backing up, every anchor's OnStartMoveBackward.
    void StartMoveBackwardAll();
    // isMove off, every anchor's OnFinishMove.
    void FinishMoveAll();
};
