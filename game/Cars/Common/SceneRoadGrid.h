// The scene's road grid as the board model sees it: the tile objects an actor's road grid has
// created, and whether their tiles may be driven.
#pragma once

#include "game/Board/RoadGrid.h"

class ObjectCarBehaviour;

class SceneRoadGrid : public Board::RoadGrid {
public:
    explicit SceneRoadGrid(const ObjectCarBehaviour& actor) : actor_(actor) {}

    bool HasTile(const Board::Cell& cell) const override;
    bool IsWalkable(const Board::Cell& cell) const override;

private:
    const ObjectCarBehaviour& actor_;
};
