// Names, turn counts, cell steps and the kind rules of the board model.
#include "game/Board/BoardTypes.h"

#include <algorithm>

namespace Board {

// Turns the board's enum values into names, turn counts and unit steps, and decides what the
// occupant of a route cell means to the vehicle driving there. ScanRoute asks RuleFor about each
// occupied cell and keeps the answers that matter, in route order; Passes then searches that list
// for a Block. The functions depend on their arguments alone, and an enum value out of range gets
// a neutral answer instead of an index past a table.
const char* TypeName(ObjectType type) {
    static const char* const names[] = {"Car",       "Pedestrian",      "Bulldozer",
                                        "Obstacle",  "Helicopter",      "TrafficLight",
                                        "FireTruck", "PosFireFighting", "Container"};
    int v = static_cast<int>(type);
    return v >= 0 && v < 9 ? names[v] : "Unknown";
}

const char* PathName(ePath path) {
    static const char* const names[] = {"Forward", "TurnLeft", "TurnRight", "TurnUShapeLeft",
                                        "TurnUShapeRight"};
    int v = static_cast<int>(path);
    return v >= 0 && v < 5 ? names[v] : "Unknown";
}

int TurnCount(ePath path) {
    switch (path) {
        case ePath::Forward:
            return 0;
        case ePath::TurnLeft:
        case ePath::TurnRight:
            return 1;
        case ePath::TurnUShapeLeft:
        case ePath::TurnUShapeRight:
            return 2;
    }
    return 0;
}

bool IsVehicle(ObjectType type) {
    switch (type) {
        case ObjectType::Car:
        case ObjectType::Bulldozer:
        case ObjectType::FireTruck:
        case ObjectType::Container:
            return true;
        default:
            return false;
    }
}

Cell StepOf(eRotation r) {
    // Right, Top, Left, Bottom, then the diagonals: the unit steps, whole numbers all.
    static constexpr Cell kSteps[8] = {{1, 0, 0}, {0, 1, 0},  {-1, 0, 0},  {0, -1, 0},
                                       {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}};
    // The enum's value is the index, so kSteps relies on eRotation keeping the order listed above.
    int v = static_cast<int>(r);
    return v >= 0 && v < 8 ? kSteps[v] : Cell{};
}

Cell StepCell(const Cell& cell, eRotation r, int steps) {
    // The steps are whole cells, so flooring the scene's float sum gives exactly this.
    Cell step = StepOf(r);
    // z is carried over unchanged. From (2, -1, 0), three steps Left give (2 - 3, -1 + 0, 0) =
    // (-1, -1, 0); a negative count walks backwards.
    return {cell.x + step.x * steps, cell.y + step.y * steps, cell.z};
}

KindRule RuleFor(ObjectType mover, ObjectType occupant) {
    switch (occupant) {
        case ObjectType::Car:
        case ObjectType::Bulldozer:
        case ObjectType::FireTruck:
        case ObjectType::Container:
            return KindRule::Block;
        case ObjectType::Obstacle:
            return mover == ObjectType::Bulldozer ? KindRule::PassThrough : KindRule::Block;
        case ObjectType::PosFireFighting:
            return mover == ObjectType::FireTruck ? KindRule::Stop : KindRule::Nothing;
        default:
            return KindRule::Nothing;  // met on the spot as the vehicle drives, if at all
    }
}

std::vector<PathAction> ScanRoute(ObjectType mover,
                                  const std::vector<std::optional<ObjectType>>& occupants) {
    std::vector<PathAction> found;
    for (size_t i = 0; i < occupants.size(); ++i) {
        if (!occupants[i]) continue;
        KindRule rule = RuleFor(mover, *occupants[i]);
        // For a bulldozer and the occupants {none, Pedestrian, Obstacle, Car}, this keeps {2,
        // PassThrough} and {3, Block}.
        if (rule != KindRule::Nothing) found.push_back({static_cast<int>(i), rule});
    }
    return found;
}

// Stop and PassThrough do not count against the mover, and an empty scan passes. The scan does not
// end at a Stop, so a Block listed after it still fails the test.
bool Passes(const std::vector<PathAction>& scan) {
    return std::none_of(scan.begin(), scan.end(),
                        [](const PathAction& a) { return a.rule == KindRule::Block; });
}

}  // namespace Board
