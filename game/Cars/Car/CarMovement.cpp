// Vehicle movement: anchors initialised in order, started, stopped, reversed and stepped.
#include "game/Cars/Car/CarMovement.h"

#include "engine/Core/GameObject.h"
#include "game/Cars/Common/AnchorBehaviour.h"

Engine::Routine CarMovement::IInit(ObjectCarBehaviour* behaviour) {
    co_await BehaviourMovement::IInit(behaviour);
    co_await IInitAnchorsInOrder();
}

Engine::Routine CarMovement::OnStartMove() {
    isMove = true;
    isMoveBackward = false;
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->StartCoroutine(anchor->OnStartMove());
    co_return;
}

Engine::Routine CarMovement::OnStartStop() {
    co_await BehaviourMovement::OnStartStop();
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->StartCoroutine(anchor->OnStartStop());
}

void CarMovement::OnStartMovebackward() {
    StartMoveBackwardAll();
}

void CarMovement::OnFinishMove() {
    FinishMoveAll();
}

void CarMovement::OnUpdateMovement() {
    if (!isInit) return;
    // By index: an anchor back at its start re-initialises the vehicle, which looks the
    // anchors up again.
    for (size_t i = 0; i < ListAnchors.size(); ++i) {
        if (!isMove) return;  // an anchor ahead in the list ended the move
        AnchorBehaviour* anchor = ListAnchors[i];
        if (isMoveBackward) {
            anchor->OnUpdateMovementBackwardOnTile();
        } else {
            anchor->OnUpdateMovementOnTile();
        }
    }
}
