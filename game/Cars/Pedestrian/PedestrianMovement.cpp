// The pedestrian movement: initialisation, walk start, per-frame relay and turnaround.
#include "game/Cars/Pedestrian/PedestrianMovement.h"

#include "engine/Core/GameObject.h"
#include "game/Cars/Pedestrian/PedestrianAnchorBehaviour.h"

Engine::Routine PedestrianMovement::IInit(ObjectCarBehaviour* behaviour) {
    StopAllCoroutines();  // a turnaround of the walk before must not resume this one
    co_await BehaviourMovement::IInit(behaviour);
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->transform().SetLocalPosition(Engine::Vector3::Zero());
    co_await IInitAnchorsInOrder();
}

Engine::Routine PedestrianMovement::OnStartMove() {
    // A copy: the anchors are awaited one after the other.
    std::vector<AnchorBehaviour*> anchors = ListAnchors;
    for (AnchorBehaviour* anchor : anchors)
        co_await anchor->OnStartMove();
    co_await Engine::WaitForSeconds(kStartWait);
    isMove = true;
    isMoveBackward = false;
}

Engine::Routine PedestrianMovement::OnStartStop() {
    isMove = false;
    co_await Engine::WaitForSeconds(kTurnaroundWait);
    isMoveBackward = !isMoveBackward;
    for (AnchorBehaviour* anchor : ListAnchors) {
        auto* walker = dynamic_cast<PedestrianAnchorBehaviour*>(anchor);
        if (walker && walker->typeAnchor == AnchorBehaviour::TypeAnchor::Last)
            walker->countdown = PedestrianAnchorBehaviour::kLastLag;
    }
    isMove = true;
}

void PedestrianMovement::OnFinishMove() {
    StopAllCoroutines();  // the turnarounds the anchors started here
    FinishMoveAll();
}

void PedestrianMovement::OnUpdateMovement() {
    if (!isInit || !isMove) return;
    for (AnchorBehaviour* anchor : ListAnchors) {
        if (isMoveBackward) {
            anchor->OnUpdateMovementBackwardOnTile();
        } else {
            anchor->OnUpdateMovementOnTile();
        }
    }
}
