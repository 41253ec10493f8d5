// The rock's renderer: the model glides to the rock's anchor.
#pragma once

#include "engine/Math/Vector3.h"
#include "game/Cars/Common/BehaviourRenderer.h"

class ObstacleRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(ObstacleRenderer)
public:
    Engine::Vector3 velocity;

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override {
        InitOnce(behaviour);
        co_return;
    }
    void OnUpdateRenderer() override { FollowAnchors(); }
};
