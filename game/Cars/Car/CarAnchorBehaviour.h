// The anchor of the four vehicle kinds: builds the route from the road layout and the route
// shape, and drives it forwards and backwards a fraction of a cell per frame.
#pragma once

#include "engine/Tween/Tween.h"
#include "game/Board/BoardTiming.h"
#include "game/Cars/Common/AnchorBehaviour.h"

class CarAnchorBehaviour : public AnchorBehaviour {
    UNJAM_COMPONENT(CarAnchorBehaviour)
public:
    float MovementSpeed = Board::Timing::kVehicleSpeed;  // cells per second at momentum 1
    float MomentumSpeed = 0.0f;                          // 1.5 forward, 2 backing, 0 stopped
    Engine::Tween MomentumTween;
    float CacheMoveForTurn = 0.0f;
    int DebugTotalPath = 0;
    ObjectCarBehaviour* LastRealtimeObj = nullptr;

    Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
    Engine::Routine GetPath() override;
    void OnFinishMove() override;
    Engine::Routine OnStartMove() override;
    Engine::Routine OnStartStop() override;
    void OnStartMoveBackward() override;
    void OnUpdateMovementOnTile() override;
    void OnUpdateMovementBackwardOnTile() override;
    bool GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                     bool isInPath, Engine::Vector3Int& nextTile) override;
    void OnSnapToTile(const Engine::Vector3Int& tileSnap, bool withOffset) override;
    void DebugPath();

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // Anchor placement for path entry e at fraction f of the way to the next cell.
    void PlaceOnPath(const TilePath& e, float fraction);
    // Moves IndexFloat by this frame's distance (direction +1 or -1); whether the new index
    // is on the path.
    bool Advance(float direction);
    // The front anchor's look at who stands on its tile right now (pedestrians, red lights,
    // fire-fighting positions), once per occupant met.
    void CheckOnTheSpot(TileBehaviour* tile);
};
