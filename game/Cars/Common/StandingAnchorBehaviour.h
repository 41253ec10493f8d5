// Base of the anchors of actors that do not drive (rocks, pedestrians, lights, fire-fighting
// positions, helicopters): a straight path from their own cell, registered where they stand.
#pragma once

#include "game/Cars/Common/AnchorBehaviour.h"

class StandingAnchorBehaviour : public AnchorBehaviour {
public:
    // The actor and its facing; the path index back to 0.
    void IMenu_Init(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
    // Back to the path's start when it has one; else the path, a snap to it, registration.
    Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
    // One entry: the anchor's own cell.
    Engine::Routine GetPath() override;
    void OnFinishMove() override;
    // A step back of the counter; the tile is left as it is.
    void OnStartMoveBackward() override { IndexTilePath -= 1; }
    bool GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                     bool isInPath, Engine::Vector3Int& nextTile) override;
    void OnSnapToTile(const Engine::Vector3Int& tileSnap, bool withOffset) override;

protected:
    // One phase step of a counter kept in IndexTilePath: odd registers on the tile, even
    // leaves it.
    void PhaseStep();
};
