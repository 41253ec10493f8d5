// Base of the renderers: places and turns the actor's visible model between its anchors every
// frame, with a rule per kind, and scales it to the map's vehicle size.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector3.h"
#include "framework/Utils/Rotation.h"

namespace Engine {
class GameObject;
}

class ObjectCarBehaviour;
class AnchorBehaviour;

class BehaviourRenderer : public Engine::Component {
public:
    static constexpr float kSmoothTime = 0.1f;  // seconds of the gliding placement

    ObjectCarBehaviour* Behaviour = nullptr;
    Corvane::eRotation eCurrentRotation = Corvane::eRotation::Right;
    Engine::GameObject* Root = nullptr;   // placed and turned (template setting)
    Engine::GameObject* Model = nullptr;  // under Root, scaled (template setting)
    std::vector<AnchorBehaviour*> ListAnchorTracking;
    bool isInit = false;
    float xValue = 0.0f;  // heading in degrees, applied as Root's rotation (xValue, 90, -90)
    float smoothAngle = 0.0f;
    float xValueSmooth = 0.0f;
    float CacheLastLocalEulerAngles = 0.0f;
    Engine::Vector3 velocityValueSmooth;

    virtual Engine::Routine IInit(ObjectCarBehaviour* behaviour);
    virtual void IMenu_Init(ObjectCarBehaviour* behaviour);
    virtual void OnUpdateRenderer() {}
    // Place and turn the model; isForce puts it exactly on the target instead of gliding.
    virtual void OnUpdateModel(bool isForce);
    virtual void OnUpdateModelFireTruck() {}
    virtual void OnUpdateModelClickHint() {}

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void InitCommon(ObjectCarBehaviour* behaviour);
};
