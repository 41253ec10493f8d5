// Shared initialisation and reset of the step-counted actors.
#include "game/Cars/Common/StepActorBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Grid/Tilemap.h"
#include "game/Board/BoardTiming.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"

// Brings a step-counted actor up in a fixed order: base fields, snap to its cell, movement, then
// the renderer, which needs the movement's anchors. A hit replaces any reaction still running
// under the same handle.
void StepActorBehaviour::Restart(Engine::Coroutine& handle, Engine::Routine routine) {
    StopCoroutine(handle);
    handle = StartCoroutine(std::move(routine));
}

void StepActorBehaviour::SnapToOwnCell() {
    if (tileRoad) SnapToTile(tileRoad->WorldToCell(transform().Position()));
}

Engine::Routine StepActorBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await ObjectCarBehaviour::IInit(puzzle);
    SnapToOwnCell();
    if (Movement) co_await Movement->IInit(this);
    if (Renderer) co_await Renderer->IInit(this);
}

void StepActorBehaviour::OnResetFromHit(bool isMovebackward) {
    Restart(animOnhit, IOnHit(isMovebackward));
}

Engine::Routine StepActorBehaviour::IOnHit(bool isMovebackward) {
    // The flag goes off before the pause, so the per-frame anchor step is already halted during
    // it.
    if (Movement) Movement->ToggleIsMove(false);
    if (!isMovebackward) co_return;
    co_await Engine::WaitForSeconds(Board::Timing::kBounceWait);
    // Movement is tested again because it may have changed during the wait.
    if (Movement) Movement->OnStartMovebackward();
}
