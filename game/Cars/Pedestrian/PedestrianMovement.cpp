// The pedestrian movement's initialisation.
#include "game/Cars/Pedestrian/PedestrianMovement.h"

#include "engine/Core/GameObject.h"
#include "game/Cars/Common/AnchorBehaviour.h"

Engine::Routine PedestrianMovement::IInit(ObjectCarBehaviour* behaviour) {
    co_await BehaviourMovement::IInit(behaviour);
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->transform().SetLocalPosition(Engine::Vector3::Zero());
    co_await IInitAnchorsInOrder();
}
