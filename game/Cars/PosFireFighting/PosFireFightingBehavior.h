// A fire-fighting position: a one-cell stop for fire trucks in front of the burning house.
#pragma once

#include "game/Cars/Common/StepActorBehaviour.h"

class PosFireFightingBehavior : public StepActorBehaviour {
    UNJAM_COMPONENT(PosFireFightingBehavior)
public:
    float TimerSetupMove = 0.0f;

    ObjectType Type() const override { return ObjectType::PosFireFighting; }
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    // No kind rule makes a position a block; answered with a bounce all the same.
    void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                   eRotation hitDirection) override;
};
