// The fire-fighting position's initialisation.
#include "game/Cars/PosFireFighting/PosFireFightingBehavior.h"

// Sets the timer once the shared initialisation is done, and answers a hit by resetting the
// vehicle, if there is one.
Engine::Routine PosFireFightingBehavior::IInit(PuzzleCarManager* puzzle) {
    co_await StepActorBehaviour::IInit(puzzle);
    TimerSetupMove = 1.0f;
}

void PosFireFightingBehavior::OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* /*tileHit*/,
                                        eRotation /*hitDirection*/) {
    if (hitfrom) hitfrom->OnResetFromHit(true);
}
