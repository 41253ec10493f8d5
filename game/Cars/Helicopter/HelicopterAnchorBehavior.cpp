// The helicopter anchor's initialisation.
#include "game/Cars/Helicopter/HelicopterAnchorBehavior.h"

Engine::Routine HelicopterAnchorBehavior::IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    bool resuming = isInit && !ListTilePath.empty();
    co_await StandingAnchorBehaviour::IInit(behaviour, type);
    if (resuming) co_return;
    CurrentFloatRotation = 270.0f - Corvane::Utils::ToAngle(
                                        ObjectCarBehaviour::GetVectorFromRotation(CurrentRotation));
}
