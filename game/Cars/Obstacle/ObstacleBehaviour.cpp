// The rock's reactions: the bounce of a vehicle that runs into it, and being cleared.
#include "game/Cars/Obstacle/ObstacleBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Managers/PuzzleCarBoard.h"

// Answers a vehicle's hit and marks the rock finished when it is cleared. A hit places the effect,
// resets the vehicle, writes a log line and emits "Bump", in that order, and leaves the rock's own
// position and isFinish alone.
void ObstacleBehaviour::OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                                  eRotation hitDirection) {
    if (Puzzle) {
        // The effect sits on the last anchor; with no movement or an empty anchor list it falls
        // back to the rock's own position.
        Engine::Vector3 at = Movement && !Movement->ListAnchors.empty()
                                 ? Movement->ListAnchors.back()->transform().Position()
                                 : transform().Position();
        PuzzleBoard()->SetHitEffect(AnimHitDuration, at);
    }
    if (hitfrom) hitfrom->OnResetFromHit(true);
    // Looked up for the log text alone, so a null result just prints "?".
    AnchorBehaviour* anchor = tileHit ? tileHit->OnGetAnchorByCarBehaviour(this) : nullptr;
    Engine::Log::Error((hitfrom ? hitfrom->gameObject().Name() : std::string("?")) + " To " +
                       gameObject().Name() +
                       " At Tile: " + (anchor ? anchor->gameObject().Name() : std::string("?")) +
                       " with Direction: " + Corvane::RotationName(hitDirection));
    EmitGameEvent("Bump", hitfrom ? hitfrom->gameObject().Name() : std::string());
    // A rock shows no bump: its hit only ends the one before.
    StopCoroutine(animHit);
    sequenceHitFrom.Kill();
}

void ObstacleBehaviour::OnFinishMove() {
    // Set before the movement is told, and set even when there is none.
    isFinish = true;
    if (Movement) Movement->OnFinishMove();
}
