// Renderer of the vehicles: the model between the two rear anchors, exhaust while driving
// forward, and the reaction to a tap on a hint-highlighted vehicle.
#pragma once

#include "game/Cars/Common/BehaviourRenderer.h"

namespace Engine {
class ParticleEmitter;
}

class CarRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(CarRenderer)
public:
    Engine::ParticleEmitter* psSmoke = nullptr;   // exhaust (template setting)
    Engine::GameObject* glimmerEffect = nullptr;  // hint / helicopter offer (template setting)

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void OnUpdateRenderer() override;
    void OnUpdateModelClickHint() override;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // A vehicle that has left is not drawn once it is outside the map's area.
    void HideOnceGone();
};
