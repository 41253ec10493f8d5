// The helicopter's initialisation, tap hand-over and lift-off.
#include "game/Cars/Helicopter/HelicopterBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Grid/Tilemap.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Cars/Helicopter/HelicopterRenderer.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Painters/TapTarget.h"

// The steps build on each other: the helicopter is snapped to its cell before the movement sets up
// its anchors, and the tap collider goes on only once movement and renderer are ready. Clearing
// isFinish matters for a replacement, which is copied from a helicopter already marked as
// finished.
Engine::Routine HelicopterBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await ObjectCarBehaviour::IInit(puzzle);
    if (clickable) co_await Tap()->IInit(this);
    if (tileRoad) SnapToTile(tileRoad->WorldToCell(transform().Position()));
    if (Movement) co_await Movement->IInit(this);
    if (Renderer) co_await Renderer->IInit(this);
    if (clickable) Tap()->ToggleCollider(true);
    OnToggleActive(false);
    isFinish = false;
}

void HelicopterBehaviour::OnClicked() {
    if (Puzzle) PuzzleBoard()->OnBehaviourClicked(this);
}

void HelicopterBehaviour::OnFinishMove() {
    isFinish = true;
    if (Movement) Movement->OnFinishMove();
}

void HelicopterBehaviour::SetupHeliSpace(const Engine::Vector3& positionSpace) {
    AnchorBehaviour* anchor =
        Movement && !Movement->ListAnchors.empty() ? Movement->ListAnchors.front() : nullptr;
    // The pad is found through the first anchor's current tile, so the anchor must still refer to
    // that tile when this is called.
    TileBehaviour* pad = anchor ? anchor->CurrentTileBehaviour : nullptr;
    auto* space = pad ? pad->gameObject().GetComponent<HeliSpaceController>() : nullptr;
    if (!space) return;

    Engine::GameObject* parent = Puzzle ? PuzzleBoard()->ActorRoot() : nullptr;
    Engine::GameObject& copy = scene().Instantiate(gameObject(), parent);
    copy.transform().SetPosition(positionSpace);
    copy.transform().SetRotation(Engine::Quaternion::Identity());
    // Zero scale is what hides the copy; OnResetHelicopter later grows it to 1.
    copy.transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* replacement = copy.GetComponent<HelicopterBehaviour>();
    if (!replacement) return;
    // The copy starts afresh: no car, and no claim on this helicopter's running lift-off.
    replacement->Target = nullptr;
    // With the old handle kept, the copy's first StopCoroutine would be aimed at the lift-off of
    // the helicopter it was made from.
    replacement->animSetupMove = {};
    PuzzleCarHost* play = PuzzleCarHost::Current();
    PuzzleCarManager* board = play ? play->CurrentBoard() : nullptr;
    // Started on the replacement, not on this helicopter. The current board is preferred, with
    // this helicopter's own as the fallback.
    replacement->StartCoroutine(replacement->IInit(board ? board : Puzzle));
    // Stored before the offer opens, because OnResetHelicopter does nothing without a prepared
    // helicopter.
    space->helicopterBehavior = replacement;
    space->AllowCollider(true);
}

void HelicopterBehaviour::OnHeliWaitForBehaviourInput(ObjectCarBehaviour* behaviour) {
    // Containers and fire trucks are CarBehaviours too, but report another type and so do not
    // become the target. The lift-off starts in any case; with Target null, OnStartMove stops
    // after preparing the pad.
    if (behaviour && behaviour->Type() == ObjectType::Car)
        Target = dynamic_cast<CarBehaviour*>(behaviour);
    StopCoroutine(animSetupMove);
    animSetupMove = StartCoroutine(ILiftOff());
}

Engine::Routine HelicopterBehaviour::ILiftOff() {
    // Switched off first, so that no further tap arrives during the carry.
    if (clickable) Tap()->ToggleCollider(false);
    if (Movement) co_await Movement->OnStartMove();
}

void HelicopterBehaviour::OnToggleActive(bool isON) {
    if (auto* renderer = dynamic_cast<HelicopterRenderer*>(Renderer))
        renderer->OnToggleActiveAnim(isON);
}

void HelicopterBehaviour::ReInit() {
    // Not awaited: the caller gets control back before the initialisation is complete.
    StartCoroutine(IInit(Puzzle));
}

void HelicopterBehaviour::RemapReferences(const Engine::CloneMap& map) {
    ObjectCarBehaviour::RemapReferences(map);
    RootCarryTarget = map.Remap(RootCarryTarget);
    Target = map.Remap(Target);
}
