// Movements of the actors that do not drive.
#include "game/Cars/Common/StandingMovement.h"

#include "game/Cars/Common/AnchorBehaviour.h"

// Initialises the anchors in order and starts them one by one, waiting for each.
Engine::Routine StandingMovement::IInit(ObjectCarBehaviour* behaviour) {
    co_await BehaviourMovement::IInit(behaviour);
    co_await IInitAnchorsInOrder();
}

Engine::Routine StandingMovement::OnStartMove() {
    isMove = true;
    isMoveBackward = false;
    // The copy keeps the loop valid if ListAnchors changes during a wait.
    std::vector<AnchorBehaviour*> anchors = ListAnchors;
    for (AnchorBehaviour* anchor : anchors)
        co_await anchor->OnStartMove();
}
