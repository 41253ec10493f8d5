// Base of the tile anchors: the part of an actor that stands on one road cell, registers there,
// holds its own path of cells, scans it for blockers and moves along it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Cars/Common/TilePath.h"

class AnchorBehaviour : public Engine::Component {
public:
    using eRotation = Corvane::eRotation;
    using ePath = ObjectCarBehaviour::ePath;
    using ObjectType = ObjectCarBehaviour::ObjectType;

    // First is the rear anchor (index 0), Last the front one that looks ahead.
    enum class TypeAnchor : int { First = 0, Middle = 1, Last = 2 };

    // One thing found on the path at the start of a move.
    struct TileAction {
        int Index = 0;
        TileBehaviour* TilePath = nullptr;
        ObjectCarBehaviour* OnPassOnObjectCar = nullptr;
        bool IsBlock = false;
        bool IsStop = false;
        bool operator==(const TileAction&) const = default;
    };

    eRotation CurrentRotation = eRotation::Right;
    ePath CurrentPath = ePath::Forward;
    ObjectCarBehaviour* Behaviour = nullptr;
    float CurrentFloatRotation = 0.0f;  // helicopters only
    bool isInit = false;
    std::vector<TilePath> ListTilePath;  // entry 0 is the start cell
    int IndexTilePath = 0;
    float IndexFloat = 0.0f;  // IndexTilePath plus the fraction travelled to the next entry
    TileBehaviour* CurrentTileBehaviour = nullptr;
    TypeAnchor typeAnchor = TypeAnchor::First;
    std::vector<TileAction> ListTilesActive;
    std::vector<TileAction> ListTilesActiveFinished;
    bool IsCheckNextTile = false;

    // ---- Virtual operations ----
    virtual void IMenu_Init(ObjectCarBehaviour* /*behaviour*/, TypeAnchor /*type*/) {}
    virtual Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type);
    virtual Engine::Routine GetPath();
    virtual void OnFinishMove() {}
    virtual void ToggleCheckNextTile(bool isOn) { IsCheckNextTile = isOn; }
    // Blocker scan of the Last anchor; other anchors do nothing.
    virtual void CheckTotalTileInPath();
    virtual Engine::Routine OnStartMove();
    virtual Engine::Routine OnStartStop();
    virtual void OnStartMoveBackward() {}
    // Register on (true) or leave (false) the road tile under the anchor.
    virtual void SetToggleStay(bool isStayIn);
    virtual void OnUpdateMovementOnTile() {}
    virtual void OnUpdateMovementBackwardOnTile() {}
    // The next cell in a straight direction (n = 4 road cells needed for a turn).
    virtual bool GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                             bool isInPath, Engine::Vector3Int& nextTile);
    virtual void OnSnapToTile(const Engine::Vector3Int& /*tileSnap*/, bool /*withOffset*/) {}
    // Pass test: the front anchor's path holds no blocker for its actor.
    virtual bool IsCarPassTilePath();

    // ---- Accessors ----
    const std::vector<TilePath>& GetListTilePath() const { return ListTilePath; }
    int GetIndexTilePath() const { return IndexTilePath; }
    TileBehaviour* GetCurrentTileBehaviour() const { return CurrentTileBehaviour; }
    bool IsFoundBlock() const;
    bool IsFoundStopPos() const;
    int IndexBlockTilePath() const;  // -1 when no block

    // How the occupant X of a path tile reacts to the mover M (the board model's kind rules).
    using KindRule = Board::KindRule;
    static KindRule RuleFor(const ObjectCarBehaviour& mover, const ObjectCarBehaviour& occupant);
    // The role of anchor index of count: the first is First (also when alone), the last Last.
    static TypeAnchor TypeForIndex(size_t index, size_t count);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // The other actor standing on a path tile, when it is there for the scan and the pass test.
    ObjectCarBehaviour* OtherOccupant(const TilePath& entry) const;
    // The kind of each path entry's other occupant, if any, for the model's scan; the
    // occupants themselves are appended to others.
    std::vector<std::optional<Board::ObjectType>> OccupantKinds(
        std::vector<ObjectCarBehaviour*>& others) const;
    // The grid cell under the anchor (the floor of its position without a road grid).
    Engine::Vector3Int CellUnderAnchor() const;
    // World position of a cell's standing point, plus an offset along the path.
    Engine::Vector3 StandingPoint(const Engine::Vector3Int& cell,
                                  const Engine::Vector3& along = {}) const;
    void PlaceAt(const Engine::Vector3Int& cell, const Engine::Vector3& along = {});
    TilePath MakeEntry(const Engine::Vector3Int& cell, eRotation rotation) const;
    // Each of the cells curPos + k × step (k = 1 … cells) holds a walkable road tile.
    bool IsRoadRunAhead(const Engine::Vector3Int& curPos, const Engine::Vector3& step,
                        int cells) const;
    // The next-cell check of the actors that do not drive: straight directions only, and the
    // next cell reported whatever the answer.
    bool StandingNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                          bool isInPath, Engine::Vector3Int& nextTile);
    // The anchor's own cell and cells − 1 more along the actor's facing, road or not.
    void BuildStraightPath(int cells);
    // Re-initialisation of an anchor that has its path: back to the start of it.
    bool ReturnToPathStart();
    void Adopt(ObjectCarBehaviour* behaviour, TypeAnchor type);
    // Initialisation of the anchors that stand still: their path, snap to its start, register.
    Engine::Routine IInitStanding(ObjectCarBehaviour* behaviour, TypeAnchor type);
};
