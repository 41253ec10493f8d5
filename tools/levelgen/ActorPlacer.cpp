// Placement rules of each actor kind on the street grid.
#include "tools/levelgen/ActorPlacer.h"

namespace {

constexpr int kTries = 60;
constexpr int kWalkArrows = 4;  // pavement, road, pavement, and the arrow that counts the last

using C = MapCanvas;

}  // namespace

bool ActorPlacer::OnStreets(const std::function<bool(bool, int, int)>& place) {
    const auto& rows = canvas_.Rows();
    const auto& columns = canvas_.Columns();
    if (rows.empty() && columns.empty()) return false;
    for (int tries = 0; tries < kTries; ++tries) {
        bool horizontal = (random_() % 2 == 0 && !rows.empty()) || columns.empty();
        int c = horizontal ? Below(canvas_.Width())
                           : columns[static_cast<size_t>(Below(static_cast<int>(columns.size())))];
        int r = horizontal ? rows[static_cast<size_t>(Below(static_cast<int>(rows.size())))]
                           : Below(canvas_.Height());
        if (place(horizontal, c, r)) return true;
    }
    return false;
}

int ActorPlacer::AlongStreet(bool horizontal) {
    return horizontal ? (random_() % 2 ? C::Right : C::Left) : (random_() % 2 ? C::Top : C::Bottom);
}

bool ActorPlacer::Vehicle(std::int64_t code, int length, int turnPercent) {
    return OnStreets([&](bool horizontal, int c, int r) {
        int facing = AlongStreet(horizontal);
        if (!canvas_.CanPlaceVehicle(c, r, facing, length)) return false;
        std::int64_t arrow = 0;
        int roll = Below(100);
        if (roll < turnPercent) {
            // A turn (most) or a U-turn; mirrored arrows turn left.
            bool uTurn = roll < turnPercent / 4;
            arrow = (uTurn ? C::kUTurnArrow : C::kTurnArrow) | (random_() % 2 ? C::kH : 0);
        }
        canvas_.PlaceVehicle(code, c, r, facing, length, arrow);
        return true;
    });
}

bool ActorPlacer::BulldozerWithRocks(int rocks) {
    return OnStreets([&](bool horizontal, int c, int r) {
        int facing = AlongStreet(horizontal);
        if (!canvas_.CanPlaceVehicle(c, r, facing, 2)) return false;
        std::vector<MapCanvas::Cell> ahead;
        for (auto cell : canvas_.StraightRoute(c, r, facing, 2)) {
            if (canvas_.IsFree(cell.first, cell.second)) ahead.push_back(cell);
        }
        if (static_cast<int>(ahead.size()) < rocks + 1) return false;
        canvas_.PlaceVehicle(C::kBulldozer, c, r, facing, 2);
        // Rocks spread along the way, never on the cell right in front of the blade.
        for (int i = 0; i < rocks; ++i) {
            size_t at = 1 + static_cast<size_t>(Below(static_cast<int>(ahead.size()) - 1));
            auto [rc, rr] = ahead[at];
            if (!canvas_.IsFree(rc, rr)) continue;  // two rocks drawn on one cell
            // Drawn upright: a rock turned Left or Bottom stands one cell back from its code.
            canvas_.PlaceActor(C::kRock, rc, rr);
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
            bool roadWanted = k == 1;
            fits = canvas_.IsFree(cc, rr) && (k == 3 || canvas_.IsRoad(cc, rr) == roadWanted);
        }
        if (!fits) return false;
        const std::int64_t arrow = C::kStraightArrow | C::FacingFlags(walk);
        canvas_.PlaceActor(C::kPedestrian | C::FacingFlags(walk), sc, sr, arrow);
        canvas_.SetDecoration(sc, sr, 0);
        for (int k = 1; k < kWalkArrows; ++k)
            canvas_.PlaceArrow(sc + k * dc, sr + k * dr, arrow);
        canvas_.SetDecoration(sc + 2 * dc, sr + 2 * dr, 0);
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
    // Cells away from every road first: a pad beside a street could read as road for a turn.
    for (int pass = 0; pass < 2; ++pass) {
        for (int tries = 0; tries < kTries; ++tries) {
            c = Below(canvas_.Width());
            r = Below(canvas_.Height());
            if (!canvas_.IsFree(c, r) || canvas_.IsRoad(c, r)) continue;
            if (pass == 0 && canvas_.HasRoadNeighbour(c, r)) continue;
            return true;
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
        // The second car's code cell is its front, the nearer of its two cells.
        const int bc = horizontal ? c + 2 + gap : c;
        const int br = horizontal ? r : r - 2 - gap;
        if (!canvas_.CanPlaceVehicle(bc, br, second, 2)) return false;
        bool gapFree = true;
        for (int k = 0; k < gap; ++k) {
            int gc = horizontal ? c + 2 + k : c, gr = horizontal ? r : r - 2 - k;
            gapFree = gapFree && canvas_.IsFree(gc, gr);
        }
        if (!gapFree) return false;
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
    const auto& rows = canvas_.Rows();
    const auto& columns = canvas_.Columns();
    for (int tries = 0; tries < kTries; ++tries) {
        if (rows.empty() || columns.empty()) return false;
        int r = rows[static_cast<size_t>(Below(static_cast<int>(rows.size())))];
        int c = Below(canvas_.Width() / 3);
        if (!canvas_.CanPlaceVehicle(c, r, C::Right, 2)) continue;
        // The position stands a few cells on, with the house on the pavement beside it.
        int pc = c + 4 + Below(canvas_.Width() - c - 5);
        int hr = random_() % 2 ? r - 1 : r + 1;
        if (!canvas_.IsRoad(pc, r) || !canvas_.IsFree(pc, r)) continue;
        if (!canvas_.Inside(pc, hr) || canvas_.IsRoad(pc, hr) || !canvas_.IsFree(pc, hr)) continue;
        // A car across the truck's street, between the truck and the fire.
        int blocker = -1;
        for (int col : columns) {
            if (col > c + 1 && col < pc && canvas_.CanPlaceVehicle(col, r, C::Top, 2))
                blocker = col;
        }
        if (blocker < 0) continue;
        canvas_.PlaceVehicle(C::kFireTruck, c, r, C::Right, 2);
        canvas_.PlaceActor(C::kFirePosition | C::FacingFlags(C::Right), pc, r);
        canvas_.Take(pc, hr);
        canvas_.SetDecoration(pc, hr, C::kBurningHouse);
        canvas_.PlaceVehicle(C::kCar, blocker, r, random_() % 2 ? C::Top : C::Bottom, 2);
        return true;
    }
    return false;
}
