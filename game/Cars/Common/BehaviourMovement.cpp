// Movement base: the anchor look-up and layout along the facing, and the relays every kind's
// movement is made of.
#include "game/Cars/Common/BehaviourMovement.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"

// The order in which the anchors are found decides their place: anchor i stands i steps from its
// parent's origin along the facing. The first one therefore sits at the origin as the rear, and
// the last one is in front.
void BehaviourMovement::LayOutAnchors(bool includeInactive) {
    ListAnchors = gameObject().GetComponentsInChildren<AnchorBehaviour>(includeInactive);
    Engine::Vector3 step = Behaviour
                               ? ObjectCarBehaviour::GetVectorFromRotation(Behaviour->MoveDirection)
                               : Engine::Vector3::Right();
    for (size_t i = 0; i < ListAnchors.size(); ++i)
        ListAnchors[i]->transform().SetLocalPosition(step * static_cast<float>(i));
}

void BehaviourMovement::BeforeMenuInit(ObjectCarBehaviour& actor) {
    // Set before the layout, which reads the facing from it.
    Behaviour = &actor;
    LayOutAnchors(true);
}

void BehaviourMovement::ToggleAnchorsStay(bool isOn) {
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->SetToggleStay(isOn);
}

// Each anchor is passed First here, whatever its place. The real roles are given in
// IInitAnchorsInOrder.
void BehaviourMovement::IMenu_Init(ObjectCarBehaviour* behaviour) {
    Behaviour = behaviour;
    LayOutAnchors(true);
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->IMenu_Init(behaviour, AnchorBehaviour::TypeAnchor::First);
}

// An actor without anchors is logged but still goes on. The wait means that whatever a derived
// movement does after awaiting this runs a frame later at the earliest.
Engine::Routine BehaviourMovement::IInit(ObjectCarBehaviour* behaviour) {
    Behaviour = behaviour;
    LayOutAnchors(true);
    if (ListAnchors.empty()) Engine::Log::Error(gameObject().Name() + ": actor without anchors");
    co_await Engine::WaitForNextFrame();
}

Engine::Routine BehaviourMovement::OnStartMove() {
    co_return;
}

Engine::Routine BehaviourMovement::OnStartStop() {
    co_return;
}

// Looks the anchors up only while the list is empty, without inactive ones and without moving
// them, unlike LayOutAnchors.
const std::vector<AnchorBehaviour*>& BehaviourMovement::GetListAnchors() {
    if (ListAnchors.empty())
        ListAnchors = gameObject().GetComponentsInChildren<AnchorBehaviour>(false);
    return ListAnchors;
}

Engine::Routine BehaviourMovement::IInitAnchorsInOrder() {
    // A copy: an anchor's initialisation may not change which anchors there are.
    std::vector<AnchorBehaviour*> anchors = ListAnchors;
    // Each anchor is awaited before the next begins. On a first initialisation isInit stays false
    // until the last is done, which keeps CarMovement from stepping half-prepared anchors.
    for (size_t i = 0; i < anchors.size(); ++i)
        co_await anchors[i]->IInit(Behaviour, AnchorBehaviour::TypeForIndex(i, anchors.size()));
    isInit = true;
    isMove = false;
}

void BehaviourMovement::StartMoveBackwardAll() {
    isMove = true;
    isMoveBackward = true;
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->OnStartMoveBackward();
}

// isMove drops before the anchors are told, which also ends a stepping loop in CarMovement that is
// under way. isMoveBackward keeps its value until the next start.
void BehaviourMovement::FinishMoveAll() {
    isMove = false;
    for (AnchorBehaviour* anchor : ListAnchors)
        anchor->OnFinishMove();
}

void BehaviourMovement::RemapReferences(const Engine::CloneMap& map) {
    Behaviour = map.Remap(Behaviour);
    // Taken by reference so that the list's own entries are replaced.
    for (auto*& anchor : ListAnchors)
        anchor = map.Remap(anchor);
}
