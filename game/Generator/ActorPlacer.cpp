// Placement rules of each actor kind on the street grid.
#include "game/Generator/ActorPlacer.h"

namespace Generator {

namespace {

constexpr int kTries = 60;
constexpr int kWalkArrows = 4;
constexpr size_t kClearBeforeCrossing =
    3;  // route cells  // pavement, road, pavement, and the arrow that counts the last

using C = MapCanvas;

int Turns(const std::vector<Board::RouteEntry>& route) {
    int turns = 0;
    for (size_t i = 1; i < route.size(); ++i)
        turns += route[i].rotation != route[i - 1].rotation;
    return turns;
}

}  // namespace

bool ActorPlacer::OnStreets(const std::function<bool(bool, int, int)>& place) {
    std::vector<MapCanvas::Cell> roads = canvas_.RoadCells();
    if (roads.empty()) return false;
    for (int tries = 0; tries < kTries; ++tries) {
        auto [c, r] = roads[static_cast<size_t>(Below(static_cast<int>(roads.size())))];
        bool across = canvas_.IsRoad(c - 1, r) || canvas_.IsRoad(c + 1, r);
        bool down = canvas_.IsRoad(c, r - 1) || canvas_.IsRoad(c, r + 1);
        if (!across && !down) continue;
        bool horizontal = across && (!down || random_() % 2 == 0);
        if (place(horizontal, c, r)) return true;
    }
    return false;
}

int ActorPlacer::AlongStreet(bool horizontal) {
    return horizontal ? (random_() % 2 ? C::Right : C::Left) : (random_() % 2 ? C::Top : C::Bottom);
}

bool ActorPlacer::Drivable(int c, int r, int facing, int length, std::int64_t arrow) const {
    if (!canvas_.CanPlaceVehicle(c, r, facing, length)) return false;
    std::vector<Board::RouteEntry> route = canvas_.FrontRoute(c, r, facing, length, arrow);
    // A vehicle standing right before a crossing would meet the walk at the very start of its
    // move, which leaves a player (and the scene's timing) no room.
    for (size_t i = 0; i < route.size() && i < kClearBeforeCrossing; ++i) {
        auto [rc, rr] = canvas_.ToFile(route[i].cell);
        if (canvas_.IsCrossing(rc, rr)) return false;
    }
    return canvas_.LeavesMap(route) && Turns(route) == Board::TurnCount(C::PathOf(arrow)) &&
           canvas_.RouteClear(route, false);
}

bool ActorPlacer::Vehicle(std::int64_t code, int length, int turnPercent, int uTurnPercent) {
    return OnStreets([&](bool horizontal, int c, int r) {
        int facing = AlongStreet(horizontal);
        std::int64_t arrow = 0;
        int roll = Below(100);
        if (roll < uTurnPercent) {
            arrow = C::kUTurnArrow | (random_() % 2 ? C::kH : 0);  // mirrored: to the left
        } else if (roll < uTurnPercent + turnPercent) {
            arrow = C::kTurnArrow | (random_() % 2 ? C::kH : 0);
        }
        if (!Drivable(c, r, facing, length, arrow)) return false;
        canvas_.PlaceVehicle(code, c, r, facing, length, arrow);
        return true;
    });
}

bool ActorPlacer::BulldozerWithRocks(int rocks) {
    return OnStreets([&](bool horizontal, int c, int r) {
        int facing = AlongStreet(horizontal);
        if (!Drivable(c, r, facing, 2, 0)) return false;
        std::vector<MapCanvas::Cell> ahead;
        for (const Board::RouteEntry& e : canvas_.FrontRoute(c, r, facing, 2, 0)) {
            MapCanvas::Cell cell = canvas_.ToFile(e.cell);
            if (canvas_.IsFree(cell.first, cell.second)) ahead.push_back(cell);
        }
        if (static_cast<int>(ahead.size()) < rocks + 2) return false;
        canvas_.PlaceVehicle(C::kBulldozer, c, r, facing, 2);
        // Rocks spread along the way, never on the cell right in front of the blade.
        for (int i = 0; i < rocks; ++i) {
            size_t at = 2 + static_cast<size_t>(Below(static_cast<int>(ahead.size()) - 2));
            auto [rc, rr] = ahead[at];
            if (!canvas_.IsFree(rc, rr)) continue;  // two rocks drawn on one cell
            canvas_.PlaceActor(C::kRock, rc, rr);   // drawn upright: no step back
        }
        return true;
    });
}

bool ActorPlacer::Pedestrian() {
    return OnStreets([&](bool horizontal, int c, int r) {
        // Across a horizontal street the walk is vertical, and the other way round.
        int walk = AlongStreet(!horizontal);
        auto [dc, dr] = C::Step(walk);
        int sc = c - dc, sr = r - dr;  // the pavement where the walk starts
        bool fits = true;
        for (int k = 0; k < kWalkArrows && fits; ++k) {
            int cc = sc + k * dc, rr = sr + k * dr;
            // Pavement, the road, pavement; the fourth arrow only counts the walk's length.
            // The fourth stays off the road too, or the walk would run onto the next street.
            bool roadWanted = k == 1;
            // Crossings keep off the map's edge, where vehicles are already on their way out.
            bool inner = cc > 0 && rr > 0 && cc < canvas_.Width() - 1 && rr < canvas_.Height() - 1;
            fits = inner && canvas_.IsFree(cc, rr) && canvas_.IsRoad(cc, rr) == roadWanted;
        }
        if (!fits) return false;
        const std::int64_t arrow = C::kStraightArrow | C::FacingFlags(walk);
        canvas_.PlaceActor(C::kPedestrian | C::FacingFlags(walk), sc, sr, arrow);
        for (int k = 1; k < kWalkArrows; ++k)
            canvas_.PlaceArrow(sc + k * dc, sr + k * dr, arrow);
        for (int k = 0; k < kWalkArrows; ++k)
            canvas_.MarkCrossing(sc + k * dc, sr + k * dr);
        return true;
    });
}

bool ActorPlacer::TrafficLight() {
    return OnStreets([&](bool horizontal, int c, int r) {
        if (!canvas_.IsFree(c, r)) return false;
        // Facing across the street, towards the traffic it stops.
        int facing = horizontal ? C::Left : C::Bottom;
        canvas_.PlaceActor(C::kTrafficLight, c, r, C::kStraightArrow | C::FacingFlags(facing));
        return true;
    });
}

bool ActorPlacer::FreeOffRoad(int& c, int& r) {
    // Cells away from every road first; failing that, at least no road just behind the pad
    // (the row above it) or beside it: the camera looks up the board at a slant, so a
    // helicopter stands in front of whatever is there and takes its touches.
    for (int pass = 0; pass < 2; ++pass) {
        for (int tries = 0; tries < kTries; ++tries) {
            // Off the edges: the top and bottom rows lie under the in-level interface, where a
            // touch on the helicopter would land on a button.
            c = 1 + Below(canvas_.Width() - 2);
            r = 2 + Below(canvas_.Height() - 4);
            if (!canvas_.IsFree(c, r) || canvas_.IsRoad(c, r)) continue;
            bool near = false;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= (pass == 0 ? 1 : 0); ++dr)
                    near = near || canvas_.IsRoad(c + dc, r + dr);
            if (!near) return true;
        }
    }
    return false;
}

bool ActorPlacer::HeadOnPairWithPad() {
    return OnStreets([&](bool horizontal, int c, int r) {
        int gap = Below(2);
        // The first car faces Right (or Top); the second's code cell is its front, facing back.
        int first = horizontal ? C::Right : C::Top;
        int second = horizontal ? C::Left : C::Bottom;
        if (!canvas_.CanPlaceVehicle(c, r, first, 2)) return false;
        const int bc = horizontal ? c + 2 + gap : c;
        const int br = horizontal ? r : r - 2 - gap;
        if (!canvas_.CanPlaceVehicle(bc, br, second, 2)) return false;
        for (int k = 0; k < gap; ++k) {
            int gc = horizontal ? c + 2 + k : c, gr = horizontal ? r : r - 2 - k;
            if (!canvas_.IsRoad(gc, gr) || !canvas_.IsFree(gc, gr)) return false;
        }
        // Once one has been lifted, the other drives out.
        if (!canvas_.LeavesMap(canvas_.FrontRoute(c, r, first, 2, 0)) ||
            !canvas_.LeavesMap(canvas_.FrontRoute(bc, br, second, 2, 0)))
            return false;
        int pc = 0, pr = 0;
        if (!FreeOffRoad(pc, pr)) return false;
        canvas_.PlaceVehicle(C::kCar, c, r, first, 2);
        canvas_.PlaceVehicle(C::kCar, bc, br, second, 2);
        for (int k = 0; k < gap; ++k)
            canvas_.Take(horizontal ? c + 2 + k : c, horizontal ? r : r - 2 - k);
        canvas_.PlacePad(pc, pr);
        return true;
    });
}

bool ActorPlacer::Rescue() {
    return OnStreets([&](bool horizontal, int c, int r) {
        // The truck drives to the right: the only way the scene's fire-fighting position is
        // known to stop it where the model does.
        const int facing = C::Right;
        if (!horizontal || !canvas_.CanPlaceVehicle(c, r, facing, 2)) return false;
        std::vector<Board::RouteEntry> route = canvas_.FrontRoute(c, r, facing, 2, 0);
        if (route.size() < 7) return false;
        // The position stands a few cells on and two short of the edge, with the house on
        // the pavement beside it.
        size_t at = 4 + static_cast<size_t>(Below(static_cast<int>(route.size()) - 6));
        auto [pc, pr] = canvas_.ToFile(route[at].cell);
        // The house stands below the street, on the side the camera sees the spray from.
        int hc = pc, hr = pr + 1;
        if (!canvas_.IsFree(pc, pr)) return false;
        if (!canvas_.Inside(hc, hr) || canvas_.IsRoad(hc, hr) || !canvas_.IsFree(hc, hr))
            return false;
        // A car across the truck's street, between the truck and the fire, that can drive out.
        const int across = C::Top;
        int bc = -1, br = -1, bf = across;
        for (size_t i = 1; i + 1 < at; ++i) {
            auto [cc, rr] = canvas_.ToFile(route[i].cell);
            for (int f : {across, (across + 2) % 4}) {
                // A car across the street stands with its code cell on the truck's route.
                if (Drivable(cc, rr, f, 2, 0) && !(cc == c && rr == r)) {
                    bc = cc, br = rr, bf = f;
                }
            }
        }
        if (bc < 0) return false;
        canvas_.PlaceVehicle(C::kFireTruck, c, r, facing, 2);
        canvas_.PlaceActor(C::kFirePosition | C::FacingFlags(facing), pc, pr);
        // Nothing parks on the truck's way past the fire, and no other vehicle drives over the
        // position: in the scene the first vehicle there takes it.
        for (size_t i = at; i < route.size(); ++i) {
            auto [rc, rr] = canvas_.ToFile(route[i].cell);
            canvas_.Take(rc, rr);
        }
        canvas_.Reserve(pc, pr);
        canvas_.Take(hc, hr);
        canvas_.SetDecoration(hc, hr, C::kBurningHouse);
        canvas_.PlaceVehicle(C::kCar, bc, br, bf, 2);
        return true;
    });
}

}  // namespace Generator
