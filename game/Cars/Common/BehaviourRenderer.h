// Base of the renderers: places and turns the actor's visible model between its anchors every
// frame, with a rule per kind, and scales it to the map's vehicle size.
#pragma once

#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "framework/Utils/Rotation.h"
#include "game/Cars/Common/ActorPart.h"

namespace Engine {
class GameObject;
class VisualStateSwitcher;
}  // namespace Engine

class ObjectCarBehaviour;
class AnchorBehaviour;

class BehaviourRenderer : public Engine::Component, public ActorPart {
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

    // As the actor's part: its per-frame work and editor set-up.
    BehaviourRenderer* AsRenderer() override { return this; }
    void MenuInitPart(ObjectCarBehaviour& actor) override { IMenu_Init(&actor); }
    void UpdatePart() override { OnUpdateRenderer(); }

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // The base initialisation (also the editor set-up): heading from anchor 0, scale by the
    // map's vehicle size when it is not 0, forced placement.
    void InitCommon(ObjectCarBehaviour* behaviour);
    // InitCommon once, then initialised and placed; false when it had been done already.
    bool InitOnce(ObjectCarBehaviour* behaviour);
    // Per-frame placement once initialised.
    void FollowAnchors(bool isForce = false) {
        if (isInit) OnUpdateModel(isForce);
    }
    // The vehicles' initialisation: flat model, scaled by scale, forced placement; once.
    void InitVehicle(ObjectCarBehaviour* behaviour, float scale);
    // The map's vehicle size (0 without a board).
    float CarSize() const;
    void TrackAnchors();
    void SetRootHeading(float heading);
    // Root to target: exactly when forced, else the critically damped glide.
    void Glide(const Engine::Vector3& target, bool isForce);
    void ScaleModel(float scale);
    // ToAngle of the first tracked anchor's direction (the actor's facing without anchors).
    float FirstAnchorAngle() const;
    // Shows state 1 on switcher while the first anchor's phase counter is odd, else 0, forced
    // but only on a change. The state switched to, or -1 when nothing changed.
    int ShowPhase(Engine::VisualStateSwitcher* switcher);
    // World position of tracked anchor i (the last one there is for a short list).
    Engine::Vector3 AnchorPosition(size_t index) const;

private:
    // Where a vehicle was last placed from, so one that stands still is not placed again.
    struct Placement {
        Engine::Vector3 front, back;  // anchors 0 and 1
        Engine::Vector3 rootPosition;
        Engine::Quaternion rootRotation;
        bool operator==(const Placement&) const = default;
    };
    Placement VehiclePlacement(const Engine::Vector3& a0, const Engine::Vector3& a1) const;
    std::optional<Placement> placed_;
};
