// Tile anchors: occupancy of the tile underneath, the kind rules, the blocker scan, the pass
// test, and the path and placement helpers every kind's anchor builds on.
#include "game/Cars/Common/AnchorBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Grid/Tilemap.h"
#include "game/Cars/Common/TileBehaviour.h"

// The base steps finish at once, so a caller can await or start them on a kind of anchor that does
// not override them.
Engine::Routine AnchorBehaviour::IInit(ObjectCarBehaviour* /*behaviour*/, TypeAnchor /*type*/) {
    co_return;
}

Engine::Routine AnchorBehaviour::GetPath() {
    co_return;
}

Engine::Routine AnchorBehaviour::OnStartMove() {
    co_return;
}

Engine::Routine AnchorBehaviour::OnStartStop() {
    co_return;
}

// The base answer is that there is no next cell. nextTile is still written, so the caller never
// reads an old value from it.
bool AnchorBehaviour::GetNextTile(const Engine::Vector3Int& /*curPos*/, eRotation /*rotation*/,
                                  bool /*isTurn*/, bool /*isInPath*/,
                                  Engine::Vector3Int& nextTile) {
    nextTile = {0, 0, 0};
    return false;
}

AnchorBehaviour::KindRule AnchorBehaviour::RuleFor(const ObjectCarBehaviour& mover,
                                                   const ObjectCarBehaviour& occupant) {
    return Board::RuleFor(mover.Type(), occupant.Type());
}

// Index 0 is tested before the end of the row, so a lone anchor is First and not Last. Its route
// scan then does nothing and its pass test answers true. With three anchors, 0, 1 and 2 become
// First, Middle and Last.
AnchorBehaviour::TypeAnchor AnchorBehaviour::TypeForIndex(size_t index, size_t count) {
    if (index == 0) return TypeAnchor::First;
    return index + 1 == count ? TypeAnchor::Last : TypeAnchor::Middle;
}

// Null stands for every case without another actor: no road tile on the entry, an unoccupied tile,
// or a tile that answers no for this actor.
ObjectCarBehaviour* AnchorBehaviour::OtherOccupant(const TilePath& entry) const {
    TileBehaviour* tile = entry.Tile;
    if (!tile || !tile->IsOcuppy || !tile->OnGetStatusOccupy(Behaviour)) return nullptr;
    return tile->OnGetObjectOccupy(Behaviour);
}

// Adds one element per path entry to both lists, with null and nullopt for free cells, so that a
// scan index fits ListTilePath and others alike. This holds only if others comes in empty.
std::vector<std::optional<Board::ObjectType>> AnchorBehaviour::OccupantKinds(
    std::vector<ObjectCarBehaviour*>& others) const {
    std::vector<std::optional<Board::ObjectType>> kinds;
    for (const TilePath& entry : ListTilePath) {
        ObjectCarBehaviour* other = OtherOccupant(entry);
        others.push_back(other);
        kinds.push_back(other ? std::optional(other->Type()) : std::nullopt);
    }
    return kinds;
}

// Rebuilds ListTilesActive, which IsFoundBlock, IsFoundStopPos and IndexBlockTilePath read. Their
// answers are as old as the last call of this method.
void AnchorBehaviour::CheckTotalTileInPath() {
    if (typeAnchor != TypeAnchor::Last) return;
    // Cleared before the actor is tested, so an anchor without an actor does not keep the findings
    // of an earlier scan.
    ListTilesActive.clear();
    if (!Behaviour) return;
    std::vector<ObjectCarBehaviour*> others;
    for (const Board::PathAction& found :
         Board::ScanRoute(Behaviour->Type(), OccupantKinds(others))) {
        auto i = static_cast<size_t>(found.index);
        ListTilesActive.push_back({found.index, ListTilePath[i].Tile, others[i],
                                   found.rule == KindRule::Block, found.rule == KindRule::Stop});
    }
}

// Runs the same scan as CheckTotalTileInPath but stores nothing, so it can be asked at any time
// without changing the findings of the current move. Anchors other than Last, and those without an
// actor, do not hold the vehicle back.
bool AnchorBehaviour::IsCarPassTilePath() {
    if (typeAnchor != TypeAnchor::Last) return true;
    if (!Behaviour) return true;
    std::vector<ObjectCarBehaviour*> others;
    return Board::Passes(Board::ScanRoute(Behaviour->Type(), OccupantKinds(others)));
}

void AnchorBehaviour::SetToggleStay(bool isStayIn) {
    if (!Behaviour) {
        Engine::Log::Error(gameObject().Name() + ": anchor used before its initialisation");
        return;
    }
    if (isStayIn) {
        TileBehaviour* tile = Behaviour->GetTileByPosition(ObjectCarBehaviour::TypeTile::Road,
                                                           transform().Position());
        // The old tile is left before the new one is entered, even when both are the same, so the
        // anchor is never registered on two tiles. Off the road the new tile is null and the
        // anchor ends up registered nowhere.
        if (CurrentTileBehaviour) CurrentTileBehaviour->OnStayOutOnTile(Behaviour, this);
        CurrentTileBehaviour = tile;
        if (tile) tile->OnStayOnTile(Behaviour, this);
        return;
    }
    // Because a helicopter keeps its pointer, the next call, on or off, sends OnStayOutOnTile to
    // that tile once more.
    if (CurrentTileBehaviour) CurrentTileBehaviour->OnStayOutOnTile(Behaviour, this);
    // A helicopter remembers its pad, to prepare a replacement on it.
    if (Behaviour->Type() != ObjectType::Helicopter) CurrentTileBehaviour = nullptr;
}

bool AnchorBehaviour::IsFoundBlock() const {
    return std::any_of(ListTilesActive.begin(), ListTilesActive.end(),
                       [](const TileAction& a) { return a.IsBlock; });
}

bool AnchorBehaviour::IsFoundStopPos() const {
    return std::any_of(ListTilesActive.begin(), ListTilesActive.end(),
                       [](const TileAction& a) { return a.IsStop; });
}

// The first block in scan order, given as an index into ListTilePath and not into ListTilesActive.
int AnchorBehaviour::IndexBlockTilePath() const {
    for (const TileAction& a : ListTilesActive) {
        if (a.IsBlock) return a.Index;
    }
    return -1;
}

Engine::Vector3Int AnchorBehaviour::CellUnderAnchor() const {
    Engine::Tilemap* road = Behaviour ? Behaviour->GetTileRoad() : nullptr;
    Engine::Vector3 position = transform().Position();
    return road ? road->WorldToCell(position) : Engine::Vector3Int::FloorToInt(position);
}

// The cell's corner is moved by the actor's tile offset. Without an actor, cell (3, 2) gives (3.5,
// 2.5), the middle of a unit cell.
Engine::Vector3 AnchorBehaviour::StandingPoint(const Engine::Vector3Int& cell,
                                               const Engine::Vector3& along) const {
    Engine::Tilemap* road = Behaviour ? Behaviour->GetTileRoad() : nullptr;
    Engine::Vector3 corner = road ? road->CellToWorld(cell) : cell.ToVector3();
    Engine::Vector3 offset = Behaviour ? Behaviour->OffsetTile() : Engine::Vector3{0.5f, 0.5f};
    return corner + offset + along;
}

void AnchorBehaviour::PlaceAt(const Engine::Vector3Int& cell, const Engine::Vector3& along) {
    transform().SetPosition(StandingPoint(cell, along));
}

// A cell without a road tile still gets an entry, with a null Tile, so readers of the path must
// test it.
TilePath AnchorBehaviour::MakeEntry(const Engine::Vector3Int& cell, eRotation rotation) const {
    TileBehaviour* tile =
        Behaviour ? Behaviour->GetTileByGrid(ObjectCarBehaviour::TypeTile::Road, cell) : nullptr;
    return {cell, tile, rotation};
}

bool AnchorBehaviour::IsRoadRunAhead(const Engine::Vector3Int& curPos, const Engine::Vector3& step,
                                     int cells) const {
    if (!Behaviour) return false;
    // Counting starts at 1, so the current cell is not tested. From (2, 0) with step (1, 0) and 4
    // cells, it looks at x = 3, 4, 5 and 6, and the first gap ends the test.
    for (int k = 1; k <= cells; ++k) {
        Engine::Vector3 p = curPos.ToVector3() + step * static_cast<float>(k);
        TileBehaviour* tile = Behaviour->GetTileByGrid(ObjectCarBehaviour::TypeTile::Road,
                                                       Engine::Vector3Int::FloorToInt(p));
        if (!tile || !tile->IsWalkable) return false;
    }
    return true;
}

bool AnchorBehaviour::StandingNextTile(const Engine::Vector3Int& curPos, eRotation rotation,
                                       bool isTurn, bool isInPath, Engine::Vector3Int& nextTile) {
    // A rotation outside 0 to 3 leaves the step at zero. The test then looks at curPos itself, and
    // nextTile comes back equal to curPos.
    int r = static_cast<int>(rotation);
    Engine::Vector3 step =
        r >= 0 && r < 4 ? ObjectCarBehaviour::GetVectorFromRotation(rotation) : Engine::Vector3{};
    bool found = IsRoadRunAhead(curPos, step, isTurn ? 4 : 1);
    nextTile = Engine::Vector3Int::FloorToInt(curPos.ToVector3() + step);
    // Only a turn that was found possible outside path building moves the anchor. While a path is
    // being built the question has no side effect.
    if (isTurn && found && !isInPath) OnSnapToTile(curPos, false);
    return found;
}

void AnchorBehaviour::BuildStraightPath(int cells) {
    if (cells < 1) {
        Engine::Log::Error(gameObject().Name() + ": a path of " + std::to_string(cells) +
                           " cells; taking its own cell only");
        cells = 1;
    }
    Engine::Vector3Int cell = CellUnderAnchor();
    ListTilePath.clear();
    // The start entry keeps the anchor's own rotation, while the later ones take the actor's
    // facing. Three cells from (2, 5) with step (1, 0) give (2, 5), (3, 5) and (4, 5).
    ListTilePath.push_back(MakeEntry(cell, CurrentRotation));
    eRotation facing = Behaviour ? Behaviour->MoveDirection : CurrentRotation;
    Engine::Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(facing);
    for (int i = 1; i < cells; ++i) {
        cell = Engine::Vector3Int::FloorToInt(cell.ToVector3() + step);
        ListTilePath.push_back(MakeEntry(cell, facing));
    }
    IndexTilePath = 0;
}

// False tells the caller that a full initialisation is due, either because none has finished or
// because the path is empty. On success the path is reused as it is and the tile registration is
// not touched.
bool AnchorBehaviour::ReturnToPathStart() {
    if (!isInit || ListTilePath.empty()) return false;
    IndexTilePath = 0;
    OnSnapToTile(ListTilePath.front().TileInGrid, true);
    return true;
}

void AnchorBehaviour::Adopt(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    Behaviour = behaviour;
    CurrentRotation = behaviour ? behaviour->MoveDirection : eRotation::Right;
    CurrentPath = behaviour ? behaviour->MovePath : ePath::Forward;
    typeAnchor = type;
}

// The order matters: the path is built from the adopted actor, and SetToggleStay registers on the
// tile under the current position, so the snap must come first. isInit is set last, and a later
// call with a path then only returns to its start, ignoring both arguments.
Engine::Routine AnchorBehaviour::IInitStanding(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    if (ReturnToPathStart()) co_return;
    Adopt(behaviour, type);
    co_await GetPath();
    IndexTilePath = 0;
    if (!ListTilePath.empty()) OnSnapToTile(ListTilePath.front().TileInGrid, true);
    SetToggleStay(true);
    isInit = true;
}

// Only the actor pointers go through the map. The tile pointers held by the anchor and its path
// stay as they are.
void AnchorBehaviour::RemapReferences(const Engine::CloneMap& map) {
    Behaviour = map.Remap(Behaviour);
    for (auto* actions : {&ListTilesActive, &ListTilesActiveFinished}) {
        for (TileAction& a : *actions)
            a.OnPassOnObjectCar = map.Remap(a.OnPassOnObjectCar);
    }
}
