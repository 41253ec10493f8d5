// The pedestrian's anchor: a straight walk of TotalMoveStep cells (diagonals included) from
// its own cell; both anchors of a pedestrian stand on that cell.
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class PedestrianAnchorBehaviour : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(PedestrianAnchorBehaviour)
public:
    float MovementSpeed = 1.4f;  // cells per second
    float MomentumSpeed = 1.0f;
    float countdown = 0.0f;  // seconds to stand before moving on

    Engine::Routine GetPath() override;
    // Diagonals count, and the next cell is reported whatever the answer.
    bool GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                     bool isInPath, Engine::Vector3Int& nextTile) override;
};
