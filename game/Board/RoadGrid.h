// The road layout a route is built on: which cells hold a tile, and which of those may be
// driven. The model's own layout and the scene's road grid both answer it.
#pragma once

#include "game/Board/BoardTypes.h"

namespace Board {

class RoadGrid {
public:
    virtual ~RoadGrid() = default;
    virtual bool HasTile(const Cell& cell) const = 0;     // a road or pad tile stands there
    virtual bool IsWalkable(const Cell& cell) const = 0;  // and routes may enter it
};

// The route of a vehicle anchor standing on start: entry 0 is its own cell; each entry's
// rotation is the direction the anchor leaves it (the last keeps the one it came in with).
// front is true for the vehicle's front (Last) anchor, which may turn at once; the anchors
// behind take a straight step first. Routes follow the road alone; occupants do not count.
struct RouteEntry {
    Cell cell;
    eRotation rotation = eRotation::Right;
    bool operator==(const RouteEntry&) const = default;
};
std::vector<RouteEntry> BuildRoute(const RoadGrid& road, const Cell& start, eRotation facing,
                                   ePath path, bool front);

}  // namespace Board
