// The vehicle anchor: route building from the road layout and the route shape, and the
// per-frame forward and backward steps along it, with the actions found on the way.
#include "game/Cars/Car/CarAnchorBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Math/Mathf.h"
#include "game/Board/BoardTiming.h"
#include "game/Board/RoadGrid.h"
#include "game/Cars/Common/SceneRoadGrid.h"
#include "game/Cars/Common/TileBehaviour.h"

namespace {

// Moves one vehicle anchor along a list of route cells. GetPath fills ListTilePath once, and
// IndexFloat then holds the position on it: the whole part picks the entry and the rest is the way
// to the next cell. Each update lets Advance shift that number, places the anchor and, going
// forward, fires the actions due on the entry. Running off either end is noticed on the following
// update and reported to the Behaviour. OnStartMove must come before forward updates, since it
// resets the index and sets the momentum.
Engine::Vector3 StepOf(Corvane::eRotation r) {
    return ObjectCarBehaviour::GetVectorFromRotation(r);
}

}  // namespace

Engine::Routine CarAnchorBehaviour::IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    // OnFinishMove clears isInit but a bounce does not, so a vehicle that bounced keeps its route
    // and one that finished gets a new one.
    if (isInit && !ListTilePath.empty()) {
        // Back from a bounce: the same route, from its start.
        OnSnapToTile(ListTilePath.front().TileInGrid, true);
        co_return;
    }
    Adopt(behaviour, type);
    MomentumSpeed = 0.0f;
    isInit = true;
    ListTilesActive.clear();
    // Has to complete before the next line, which reads the first entry and so needs a route of at
    // least one cell.
    co_await GetPath();
    OnSnapToTile(ListTilePath.front().TileInGrid, true);
    SetToggleStay(true);
}

Engine::Routine CarAnchorBehaviour::GetPath() {
    IndexTilePath = 0;
    Engine::Vector3Int start = CellUnderAnchor();
    eRotation dir = Behaviour ? Behaviour->MoveDirection : CurrentRotation;
    if (static_cast<int>(dir) < 0 || static_cast<int>(dir) > 3) {
        Engine::Log::Error(gameObject().Name() + ": a vehicle cannot face " +
                           Corvane::RotationName(dir) + "; it stays on its cell");
    }
    ListTilePath.clear();
    // Without a Behaviour there is no road to ask, so the path is just the cell under the anchor.
    if (!Behaviour) {
        ListTilePath.push_back(MakeEntry(start, CurrentRotation));
        co_return;
    }
    // The route is the board model's; the scene keeps the tiles along it.
    for (const Board::RouteEntry& e : Board::BuildRoute(
             SceneRoadGrid(*Behaviour), start, dir, CurrentPath, typeAnchor == TypeAnchor::Last)) {
        ListTilePath.push_back(MakeEntry(e.cell, e.rotation));
    }
    DebugTotalPath = static_cast<int>(ListTilePath.size());
    co_return;
}

void CarAnchorBehaviour::OnFinishMove() {
    MomentumTween.Kill();
    isInit = false;
    SetToggleStay(false);
}

// Rewinds the anchor to the start of its route. The finished list is emptied so that actions which
// fired before a bounce can fire again on the next try.
Engine::Routine CarAnchorBehaviour::OnStartMove() {
    MomentumTween.Kill();
    MomentumSpeed = Board::Timing::kForwardMomentum;
    IndexTilePath = 0;
    IndexFloat = 0.0f;
    if (Behaviour) CurrentRotation = Behaviour->MoveDirection;
    ToggleCheckNextTile(true);
    ListTilesActiveFinished.clear();
    CheckTotalTileInPath();
    // A free road: the whole vehicle stops occupying its cells as soon as it starts.
    if (typeAnchor == TypeAnchor::Last && !IsFoundBlock() && Behaviour)
        Behaviour->ToggleTileStayOn(false);
    co_return;
}

// Leaves IndexFloat alone, so backing up starts from the exact point where the vehicle stopped.
Engine::Routine CarAnchorBehaviour::OnStartStop() {
    co_await AnchorBehaviour::OnStartStop();
    ToggleCheckNextTile(false);
    MomentumSpeed = 0.0f;
}

void CarAnchorBehaviour::OnStartMoveBackward() {
    MomentumTween.Kill();
    MomentumSpeed = Board::Timing::kBackwardMomentum;
    CacheMoveForTurn = 0.0f;
    // Matters for a vehicle stopped on its first entry: index 0 becomes -1 and the next backward
    // update finishes at once. From further on, say IndexFloat 2.3, Advance recomputes the index
    // and the decrement has no effect.
    IndexTilePath -= 1;
}

// On a false return the index stays outside the path, and the callers use that on their next
// update to end the move.
bool CarAnchorBehaviour::Advance(float direction) {
    IndexFloat += direction * Engine::Time::DeltaTime() * MovementSpeed * MomentumSpeed;
    // Rounds down rather than toward zero, so -0.02 gives -1 and ends a backward move instead of
    // staying on entry 0.
    IndexTilePath = Engine::Mathf::FloorToInt(IndexFloat);
    return IndexTilePath >= 0 && IndexTilePath < static_cast<int>(ListTilePath.size());
}

// At IndexFloat 3.25 this gets entry 3 and fraction 0.25: a quarter of a cell past its tile, in
// the entry's direction.
void CarAnchorBehaviour::PlaceOnPath(const TilePath& e, float fraction) {
    PlaceAt(e.TileInGrid, StepOf(e.Rotation) * fraction);
}

void CarAnchorBehaviour::OnUpdateMovementOnTile() {
    if (!Behaviour) return;
    // With five entries, reaching IndexFloat 5.0 sets the index to 5, and this test ends the move
    // one update later.
    if (IndexTilePath > static_cast<int>(ListTilePath.size()) - 1) {
        Behaviour->OnFinishMove();
        return;
    }
    if (!Advance(1.0f)) return;
    const TilePath e = ListTilePath[static_cast<size_t>(IndexTilePath)];
    CurrentRotation = e.Rotation;
    PlaceOnPath(e, IndexFloat - static_cast<float>(IndexTilePath));
    if (!IsCheckNextTile) return;
    // By index: the reactions may stop or finish this vehicle, never change the list.
    for (size_t i = 0; i < ListTilesActive.size(); ++i) {
        const TileAction action = ListTilesActive[i];
        if (action.Index != IndexTilePath) continue;
        // The anchor spends several frames on one entry, so actions already done are skipped to
        // fire once per move.
        if (std::find(ListTilesActiveFinished.begin(), ListTilesActiveFinished.end(), action) !=
            ListTilesActiveFinished.end())
            continue;
        Behaviour->OnActionOnPassTile(action.OnPassOnObjectCar, action.TilePath);
        if (action.IsStop)
            action.OnPassOnObjectCar->OnStopFrom(Behaviour, action.TilePath, CurrentRotation);
        if (action.IsBlock)
            action.OnPassOnObjectCar->OnHitFrom(Behaviour, action.TilePath, CurrentRotation);
        ListTilesActiveFinished.push_back(action);
    }
    // Only the front anchor looks, otherwise each anchor of a long vehicle would meet the same
    // occupant again.
    if (typeAnchor == TypeAnchor::Last) CheckOnTheSpot(e.Tile);
}

void CarAnchorBehaviour::CheckOnTheSpot(TileBehaviour* tile) {
    ObjectCarBehaviour* other = tile ? tile->OnGetObjectOccupy(Behaviour) : nullptr;
    if (other == LastRealtimeObj) return;
    // Null is remembered too, so an occupant that leaves the tile and comes back is met afresh.
    LastRealtimeObj = other;
    if (!other) return;
    switch (other->Type()) {
        case ObjectType::Pedestrian:
            // The passing reaction comes first, then the pedestrian's own answer to being hit.
            Behaviour->OnActionOnPassTile(other, tile);
            other->OnHitFrom(Behaviour, tile, CurrentRotation);
            break;
        // A light gets no hit or stop call, so it does not halt the vehicle here.
        case ObjectType::TrafficLight:
            Behaviour->OnActionOnPassTile(other, tile);
            break;
        case ObjectType::PosFireFighting:
            Behaviour->OnActionOnPassTile(other, tile);
            other->OnStopFrom(Behaviour, tile, CurrentRotation);
            break;
        default:
            break;
    }
}

void CarAnchorBehaviour::OnUpdateMovementBackwardOnTile() {
    if (!Behaviour) return;
    if (IndexTilePath < 0) {
        Behaviour->OnFinishMoveBackward();
        return;
    }
    if (!Advance(-1.0f)) return;
    const TilePath& e = ListTilePath[static_cast<size_t>(IndexTilePath)];
    // The entry before this one, held at 0 so that the first entry uses itself.
    const TilePath& p = ListTilePath[static_cast<size_t>(std::max(IndexTilePath - 1, 0))];
    if (e.Rotation != CurrentRotation) {
        CurrentRotation = e.Rotation;
        // Records in CacheMoveForTurn how far the previous tile is; PlaceOnPath below then sets
        // the position for this frame.
        OnSnapToTile(p.TileInGrid, false);
    }
    PlaceOnPath(e, IndexFloat - static_cast<float>(IndexTilePath));
}

// When no road is found, nextTile is set to curPos, so callers must test the result and not the
// cell. A rotation outside 0 to 3 gives a zero step.
bool CarAnchorBehaviour::GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation,
                                     bool isTurn, bool isInPath, Engine::Vector3Int& nextTile) {
    int r = static_cast<int>(rotation);
    Engine::Vector3 step = r >= 0 && r < 4 ? StepOf(rotation) : Engine::Vector3{};
    bool found = IsRoadRunAhead(curPos, step, isTurn ? 4 : 1);
    nextTile = found ? Engine::Vector3Int::FloorToInt(curPos.ToVector3() + step) : curPos;
    if (found && isTurn && !isInPath) OnSnapToTile(curPos, false);
    return found;
}

void CarAnchorBehaviour::OnSnapToTile(const Engine::Vector3Int& tileSnap, bool /*withOffset*/) {
    Engine::Vector3 target = StandingPoint(tileSnap);
    // Measured before the anchor is moved, as afterwards it would be 0.
    CacheMoveForTurn = Engine::Vector3::Distance(transform().Position(), target);
    transform().SetPosition(target);
}

void CarAnchorBehaviour::DebugPath() {
    for (const TilePath& entry : ListTilePath) {
        if (entry.Tile) entry.Tile->ToggleDebug(true, 1);
    }
}

void CarAnchorBehaviour::RemapReferences(const Engine::CloneMap& map) {
    AnchorBehaviour::RemapReferences(map);
    // Points a copied anchor at the copy's occupant instead of the source's.
    LastRealtimeObj = map.Remap(LastRealtimeObj);
}
