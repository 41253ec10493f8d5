// The pedestrian anchor's walk path, its forward and backward steps and the next-cell check.
#include "game/Cars/Pedestrian/PedestrianAnchorBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "game/Cars/Common/BehaviourMovement.h"

namespace {
// Moves an anchor along ListTilePath by a fractional index: the floor of IndexFloat picks the cell
// and the remainder is the offset inside it. OnStartMove puts the index at 0, and the two
// per-frame updates then push it up or down through StepAlong. Once the index has left the list,
// the Last anchor asks the movement to turn round, while the others stay where they were last
// placed. A positive countdown holds an anchor still in both directions.
constexpr float kBackStartWait = 1.0f;

Engine::Routine Wait(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
}
}  // namespace

Engine::Routine PedestrianAnchorBehaviour::GetPath() {
    BuildStraightPath(Behaviour ? Behaviour->TotalMoveStep() : 1);
    co_return;
}

Engine::Routine PedestrianAnchorBehaviour::OnStartMove() {
    MomentumSpeed = 1.0f;
    IndexTilePath = 0;
    IndexFloat = 0.0f;
    co_return;
}

void PedestrianAnchorBehaviour::OnStartMoveBackward() {
    MomentumSpeed = 1.0f;
    if (typeAnchor == TypeAnchor::Last) {
        StopCoroutine(backWait_);
        backWait_ = StartCoroutine(Wait(kBackStartWait));
    }
}

// The frame that brings countdown to 0 or below still returns true, so walking resumes one frame
// later.
bool PedestrianAnchorBehaviour::CountingDown() {
    if (countdown <= 0.0f) return false;
    countdown -= Engine::Time::DeltaTime();
    // Still listed where it stands: the other anchor's step off this tile unlisted the
    // pedestrian here.
    SetToggleStay(true);
    return true;
}

void PedestrianAnchorBehaviour::StartTurnaround() {
    if (typeAnchor != TypeAnchor::Last || !Behaviour || !Behaviour->Movement) return;
    BehaviourMovement* movement = Behaviour->Movement;
    // Started on the movement and not on this anchor, so that the movement's StopAllCoroutines
    // ends a pending turnaround.
    movement->StartCoroutine(movement->OnStartStop());
}

void PedestrianAnchorBehaviour::StepAlong(float delta) {
    IndexFloat += delta;
    // Floor, not a plain cast: -0.2 must give -1 to count as past the start, where truncation
    // would give 0.
    IndexTilePath = static_cast<int>(std::floor(IndexFloat));
    int count = static_cast<int>(ListTilePath.size());
    // The index stays out of range on purpose: with 3 cells, 3.1 gives index 3, nothing is placed,
    // and the next forward update sees the end.
    if (IndexTilePath < 0 || IndexTilePath >= count) return;
    const TilePath& e = ListTilePath[static_cast<size_t>(IndexTilePath)];
    const TilePath& p = ListTilePath[static_cast<size_t>(std::max(IndexTilePath - 1, 0))];
    if (e.Rotation != CurrentRotation) {
        CurrentRotation = e.Rotation;
        OnSnapToTile(p.TileInGrid, true);
    }
    // An IndexFloat of 2.25 lands a quarter step beyond cell 2 along that cell's rotation. Walking
    // back uses the same rotation, so it retraces the same points.
    PlaceAt(e.TileInGrid, ObjectCarBehaviour::GetVectorFromRotation(e.Rotation) *
                              (IndexFloat - static_cast<float>(IndexTilePath)));
    SetToggleStay(e.Tile != nullptr);
}

void PedestrianAnchorBehaviour::OnUpdateMovementOnTile() {
    if (CountingDown()) return;
    // The cast keeps this comparison signed: after a backward walk the index is -1, which an
    // unsigned comparison would take for the far end.
    if (IndexTilePath > static_cast<int>(ListTilePath.size()) - 1) {
        StartTurnaround();
        return;
    }
    StepAlong(Engine::Time::DeltaTime() * MovementSpeed * MomentumSpeed);
}

void PedestrianAnchorBehaviour::OnUpdateMovementBackwardOnTile() {
    if (CountingDown()) return;
    if (IndexTilePath < 0) {
        StartTurnaround();
        return;
    }
    StepAlong(-Engine::Time::DeltaTime() * MovementSpeed * MomentumSpeed);
}

bool PedestrianAnchorBehaviour::GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation,
                                            bool isTurn, bool isInPath,
                                            Engine::Vector3Int& nextTile) {
    Engine::Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(rotation);
    bool found = IsRoadRunAhead(curPos, step, isTurn ? 4 : 1);
    nextTile = Engine::Vector3Int::FloorToInt(curPos.ToVector3() + step);
    if (isTurn && found && !isInPath) OnSnapToTile(curPos, false);
    return found;
}
