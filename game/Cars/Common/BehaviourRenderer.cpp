// Renderer base: turns and places the model's root from the anchors, by actor kind.
#include "game/Cars/Common/BehaviourRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Tween/SmoothFollow.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Scriptables/LevelMapConfig.h"

using Corvane::Utils::ToAngle;
using ObjectType = ObjectCarBehaviour::ObjectType;
using eRotation = Corvane::eRotation;

// InitCommon reads a size of 0 as "leave the model's scale alone", so an actor without a board
// keeps the scale it has.
float BehaviourRenderer::CarSize() const {
    return Behaviour && Behaviour->Puzzle ? Behaviour->PuzzleBoard()->MapConfig().CarSize : 0.0f;
}

// The list of pointers is copied, so anchors the movement finds later stay unknown here until this
// runs again. Without a movement the previous list is kept.
void BehaviourRenderer::TrackAnchors() {
    if (Behaviour && Behaviour->Movement) ListAnchorTracking = Behaviour->Movement->ListAnchors;
}

void BehaviourRenderer::SetRootHeading(float heading) {
    if (Root) Root->transform().SetLocalEulerAngles({heading, 90.0f, -90.0f});
}

void BehaviourRenderer::ScaleModel(float scale) {
    if (Model) Model->transform().SetLocalScale({scale, scale, scale});
}

// With a single anchor, index 1 gives anchor 0 again, so the midpoint of anchors 0 and 1 falls on
// that anchor.
Engine::Vector3 BehaviourRenderer::AnchorPosition(size_t index) const {
    if (ListAnchorTracking.empty()) return Root ? Root->transform().Position() : Engine::Vector3{};
    if (index >= ListAnchorTracking.size()) index = ListAnchorTracking.size() - 1;
    return ListAnchorTracking[index]->transform().Position();
}

float BehaviourRenderer::FirstAnchorAngle() const {
    eRotation facing = eRotation::Right;
    if (!ListAnchorTracking.empty()) {
        facing = ListAnchorTracking.front()->CurrentRotation;
    } else if (Behaviour) {
        facing = Behaviour->MoveDirection;
    }
    return ToAngle(ObjectCarBehaviour::GetVectorFromRotation(facing));
}

int BehaviourRenderer::ShowPhase(Engine::VisualStateSwitcher* switcher) {
    if (!switcher || ListAnchorTracking.empty()) return -1;
    // The remainder keeps the sign of the counter: 3 gives state 1, 4 gives 0, and -1 leaves -1,
    // which is not 1 and so gives 0 too.
    int state = ListAnchorTracking.front()->IndexTilePath % 2 == 1 ? 1 : 0;  // -1 is even here
    if (switcher->CurrentState() == state) return -1;
    switcher->SetState(state, true);
    return state;
}

void BehaviourRenderer::InitCommon(ObjectCarBehaviour* behaviour) {
    Behaviour = behaviour;
    if (!Root) Engine::Log::Error(gameObject().Name() + ": renderer without a Root");
    // The anchors must be tracked before the heading is set, because FirstAnchorAngle reads the
    // tracked list and otherwise falls back to the actor's own facing.
    TrackAnchors();
    SetRootHeading(270.0f - FirstAnchorAngle());
    if (float size = CarSize(); size != 0.0f) ScaleModel(size);
    OnUpdateModel(true);
}

bool BehaviourRenderer::InitOnce(ObjectCarBehaviour* behaviour) {
    if (isInit) return false;
    InitCommon(behaviour);
    isInit = true;
    // This placement runs with isInit already set, unlike the one inside InitCommon, so an
    // override of OnUpdateModel that tests the flag takes effect here.
    OnUpdateModel(true);
    return true;
}

void BehaviourRenderer::InitVehicle(ObjectCarBehaviour* behaviour, float scale) {
    if (isInit) return;  // a vehicle reset after a bounce keeps its model as it is
    Behaviour = behaviour;
    TrackAnchors();
    // This heading lasts only without tracked anchors; for the vehicle kinds the forced placement
    // below replaces it with the one taken from the anchors.
    SetRootHeading(0.0f);
    ScaleModel(scale);
    isInit = true;
    OnUpdateModel(true);
}

// The root's own pose is part of the record, so a root moved by something else also counts as a
// change and is placed again. Root must not be null; OnUpdateModel checks it first.
BehaviourRenderer::Placement BehaviourRenderer::VehiclePlacement(const Engine::Vector3& a0,
                                                                 const Engine::Vector3& a1) const {
    const Engine::Transform& root = Root->transform();
    return {a0, a1, root.Position(), root.Rotation()};
}

Engine::Routine BehaviourRenderer::IInit(ObjectCarBehaviour* behaviour) {
    InitCommon(behaviour);
    co_return;
}

void BehaviourRenderer::IMenu_Init(ObjectCarBehaviour* behaviour) {
    InitCommon(behaviour);
}

void BehaviourRenderer::Glide(const Engine::Vector3& target, bool isForce) {
    if (!Root) return;
    Engine::Transform& root = Root->transform();
    if (isForce) {
        root.SetPosition(target);
        // The velocity carries over from frame to frame, so it is cleared here to let the next
        // glide start from rest.
        velocityValueSmooth = Engine::Vector3::Zero();
        return;
    }
    root.SetPosition(Engine::SmoothDamp(root.Position(), target, velocityValueSmooth, kSmoothTime,
                                        Engine::kNoSpeedLimit, Engine::Time::DeltaTime()));
}

void BehaviourRenderer::OnUpdateModel(bool isForce) {
    if (!Behaviour || !Root || ListAnchorTracking.empty()) return;
    const AnchorBehaviour& first = *ListAnchorTracking.front();
    Engine::Vector3 a0 = AnchorPosition(0);
    switch (Behaviour->Type()) {
        case ObjectType::Car:
        case ObjectType::Bulldozer:
        case ObjectType::FireTruck:
        case ObjectType::Container: {
            Engine::Vector3 a1 = AnchorPosition(1);
            // Standing still (the anchors and the root where they were): nothing to place.
            if (!isForce && placed_ && *placed_ == VehiclePlacement(a0, a1)) break;
            // The angle is that of the line from anchor 1 to anchor 0, so the model turns smoothly
            // while the two are on different legs of a bend. An angle of 0 gives heading 90, an
            // angle of 90 gives 0.
            xValue = 90.0f - ToAngle(a0 - a1);
            xValueSmooth = xValue;
            SetRootHeading(xValue);
            Root->transform().SetPosition((a0 + a1) * 0.5f);  // exact: the anchors glide already
            // Recorded after the root is set, since the record reads the root's pose; taken
            // earlier it would hold the old pose and the next frame would place the model again.
            placed_ = VehiclePlacement(a0, a1);
            break;
        }
        case ObjectType::Pedestrian: {
            eRotation d = first.CurrentRotation;
            // While backing up, the model is turned by the reversed direction, so that it faces
            // the way it walks; the anchor's own direction is left unchanged.
            if (Behaviour->Movement && Behaviour->Movement->isMoveBackward)
                d = Corvane::Utils::GetBackward(d);
            xValue = 270.0f - ToAngle(ObjectCarBehaviour::GetVectorFromRotation(d));
            SetRootHeading(xValue);
            Glide((a0 + AnchorPosition(1)) * 0.5f, isForce);
            break;
        }
        case ObjectType::Obstacle:
        case ObjectType::TrafficLight:
            xValue =
                270.0f - ToAngle(ObjectCarBehaviour::GetVectorFromRotation(first.CurrentRotation));
            SetRootHeading(xValue);
            Glide(a0, isForce);
            break;
        case ObjectType::Helicopter:
            // The anchor's angle is used directly as the heading, without the 270 degree
            // conversion of the kinds above.
            xValue = first.CurrentFloatRotation;
            SetRootHeading(xValue);
            Glide(a0, isForce);
            break;
        case ObjectType::PosFireFighting:
            break;  // the kind places its model itself
    }
}

void BehaviourRenderer::RemapReferences(const Engine::CloneMap& map) {
    Behaviour = map.Remap(Behaviour);
    Root = map.Remap(Root);
    Model = map.Remap(Model);
    for (auto*& anchor : ListAnchorTracking)
        anchor = map.Remap(anchor);
}
