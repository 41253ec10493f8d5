// A rock: a one-cell actor that blocks every vehicle but the bulldozer, which clears it.
#pragma once

#include "game/Cars/Common/StepActorBehaviour.h"

class ObstacleBehaviour : public StepActorBehaviour {
    UNJAM_COMPONENT(ObstacleBehaviour)
public:
    ObjectType Type() const override { return ObjectType::Obstacle; }
    void OnClicked() override {}
    // A vehicle ran into the rock: it flashes and the vehicle bounces; the rock stays put.
    void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                   eRotation hitDirection) override;
    // Cleared by a bulldozer: finished and off its tile.
    void OnFinishMove() override;
};
