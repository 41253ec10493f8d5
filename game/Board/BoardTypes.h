// The board model's vocabulary: actor kinds, route shapes, grid cells, and the kind rules that
// say what an occupant of a route cell means to the vehicle driving it.
#pragma once

#include <optional>
#include <vector>

#include "engine/Math/Vector3.h"
#include "framework/Utils/Rotation.h"

namespace Board {

using Corvane::eRotation;
using Cell = Engine::Vector3Int;  // z is always 0 on a board

enum class ObjectType : int {
    Car = 0,
    Pedestrian = 1,
    Bulldozer = 2,
    Obstacle = 3,
    Helicopter = 4,
    TrafficLight = 5,
    FireTruck = 6,
    PosFireFighting = 7,
    Container = 8,
};

enum class ePath : int {
    Forward = 0,
    TurnLeft = 1,
    TurnRight = 2,
    TurnUShapeLeft = 3,
    TurnUShapeRight = 4,
};

const char* TypeName(ObjectType type);
const char* PathName(ePath path);
int TurnCount(ePath path);        // 0, 1, 1, 2, 2
bool IsVehicle(ObjectType type);  // Car, Bulldozer, FireTruck or Container

// The unit step of a direction as a cell offset; (0, 0, 0) outside the eight.
Cell StepOf(eRotation r);
// floor(cell + steps × step(r)), the way the scene rounds a world position to its cell.
Cell StepCell(const Cell& cell, eRotation r, int steps);

// How the occupant X of a route cell reacts to the mover M.
enum class KindRule { Nothing, Block, Stop, PassThrough };
KindRule RuleFor(ObjectType mover, ObjectType occupant);

// One thing the blocker scan finds on a route: the route index and what it means.
struct PathAction {
    int index = 0;
    KindRule rule = KindRule::Nothing;
};

// The blocker scan: occupants[i] is the kind of the first other occupant of route entry i, if
// any; every entry whose rule is not Nothing is listed, in route order.
std::vector<PathAction> ScanRoute(ObjectType mover,
                                  const std::vector<std::optional<ObjectType>>& occupants);

// The pass test: nothing the scan found blocks the mover.
bool Passes(const std::vector<PathAction>& scan);

}  // namespace Board
