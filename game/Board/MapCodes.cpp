// The code tables of the map format.
#include "game/Board/MapCodes.h"

namespace Board {

// Translates the map format's cell values into the board's terms: a Car-layer code into an actor
// kind with its placement and length, mirror flags into a facing or an arrow, and a layer index
// into a centred cell. The functions keep no state and can be called in any order. A code outside
// the table gives nullopt, which callers must test before using the result.
std::optional<CarCode> CarCodeOf(std::uint32_t code) {
    switch (code) {
        case 4:
            return CarCode{ObjectType::Car, Placement::TwoCells, "-Car-", 2};
        case 5:
            return CarCode{ObjectType::Bulldozer, Placement::TwoCells, "-bulldozer-", 2};
        case 7:
            return CarCode{ObjectType::TrafficLight, Placement::TrafficLight, "-TrafficLight-", 1};
        case 8:
            return CarCode{ObjectType::Pedestrian, Placement::OwnCell, "-Pedestrian-", 1};
        case 13:
            return CarCode{ObjectType::Obstacle, Placement::Rock, "-Obstacle-", 1};
        case 16:
        case 55:
            return CarCode{ObjectType::PosFireFighting, Placement::TwoCells, "-PosFireFighting-",
                           1};
        case 53:
        case 56:
            return CarCode{ObjectType::Container, Placement::ContainerTwo, "-container-", 3};
        case 54:
            return CarCode{ObjectType::FireTruck, Placement::TwoCells, "-firetruck-", 2};
        default:
            return std::nullopt;
    }
}

int BackCells(Placement placement) {
    switch (placement) {
        case Placement::ContainerTwo:
            return 2;
        case Placement::TwoCells:
        case Placement::Rock:
            return 1;
        default:
            return 0;
    }
}

// Just three pairs of flags turn the actor; no flag, a single flag or all three together give Top.
// ArrowOf, in contrast, has an entry for each of the eight combinations.
eRotation FacingOf(const CellValue& v) {
    if (!v.H && v.V && v.D) return eRotation::Left;
    if (v.H && !v.V && v.D) return eRotation::Right;
    if (v.H && v.V && !v.D) return eRotation::Bottom;
    return eRotation::Top;
}

ArrowParseData ArrowOf(const CellValue& v) {
    // Indexed by H, V, D as bits 2, 1, 0.
    static constexpr ArrowParseData kArrows[8] = {
        {eRotation::Top, false},     // none
        {eRotation::Right, true},    // D
        {eRotation::Bottom, true},   // V
        {eRotation::Left, false},    // V D
        {eRotation::Top, true},      // H
        {eRotation::Right, false},   // H D
        {eRotation::Bottom, false},  // H V
        {eRotation::Left, true},     // H V D
    };
    // H and D set give 4 | 1 = 5, the entry {Right, false}.
    return kArrows[(v.H ? 4 : 0) | (v.V ? 2 : 0) | (v.D ? 1 : 0)];
}

Cell GridPos(int index, int width, int height) {
    // Guards the division and remainder below; a layer without width maps every index to the
    // origin.
    if (width <= 0) return {};
    // The halves are whole-number divisions. On a 5 × 4 layer, index 7 is column 2 of row 1 and
    // gives (2 - 2, (4 - 1) - 2) = (0, 1); index 0 gives (-2, 2).
    return {index % width - width / 2, (height - index / width) - height / 2, 0};
}

}  // namespace Board
