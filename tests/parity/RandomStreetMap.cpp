// The random street maps of the parity suite.
#include "parity/RandomStreetMap.h"

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "support/MapBuilder.h"

namespace Parity {

namespace {

using Corvane::eRotation;
using Engine::Testing::MapBuilder;

// Builds a random street map that depends on the seed alone. Streets come first, because later
// placements draw cells from rows_ and columns_ or test the map for road; actors then claim their
// cells in used_, so no two overlap. Each placement tries a limited number of random spots and
// adds nothing if all fail. Every draw comes from rng_, so adding, removing or reordering draws
// changes the map a seed gives.
struct XY {
    int x, y;
    auto operator<=>(const XY&) const = default;
};

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed), map_(9, 11) {}

    std::string Make() {
        Streets();
        // The count is drawn once in the loop's initialiser; drawing it in the condition would
        // pick a new limit on every pass.
        for (int i = 0, cars = Pick(2, 3); i < cars; ++i)
            Vehicle(4);
        Vehicle(5);
        Vehicle(Pick(0, 1) ? 53 : 56);
        Vehicle(54);
        OnRoad(Pick(0, 1) ? 16 : 55);
        for (int i = 0, rocks = Pick(1, 2); i < rocks; ++i)
            OnRoad(13);
        Light();
        for (int i = 0, walkers = Pick(1, 2); i < walkers; ++i)
            Pedestrian();
        Pad();
        return map_.Json();
    }

private:
    // Both ends are included, so lo must not exceed hi, and index draws pass size minus one.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool IsRoad(const XY& c) const { return map_.Get("Road", c.x, c.y) == 3; }
    bool IsFree(const XY& c) const { return IsRoad(c) && !used_.count(c); }

    void Streets() {
        std::vector<int> ys, xs;
        // Leaving out the first and last line keeps each street off the map's edge, with a line of
        // cells on either side.
        for (int y = map_.MinY() + 1; y <= map_.MaxY() - 1; ++y)
            ys.push_back(y);
        for (int x = map_.MinX() + 1; x <= map_.MaxX() - 1; ++x)
            xs.push_back(x);
        auto two = [this](std::vector<int> options) {
            std::shuffle(options.begin(), options.end(), rng_);
            int a = options[0];
            for (int b : options) {
                if (std::abs(b - a) > 2) return std::vector<int>{a, b};
            }
            return std::vector<int>{a};
        };
        for (int y : two(ys)) {
            map_.RoadRow(y, map_.MinX(), map_.MaxX());
            rows_.push_back(y);
        }
        for (int x : two(xs)) {
            map_.RoadColumn(x, map_.MinY(), map_.MaxY());
            columns_.push_back(x);
        }
    }

    // A random road cell with a facing along its street.
    std::pair<XY, eRotation> RoadCell() {
        // Picks a row or a column first, so the facing always runs along a street that was laid,
        // even where two streets cross.
        if (Pick(0, 1)) {
            int y = rows_[static_cast<size_t>(Pick(0, static_cast<int>(rows_.size()) - 1))];
            return {{Pick(map_.MinX(), map_.MaxX()), y},
                    Pick(0, 1) ? eRotation::Right : eRotation::Left};
        }
        int x = columns_[static_cast<size_t>(Pick(0, static_cast<int>(columns_.size()) - 1))];
        return {{x, Pick(map_.MinY(), map_.MaxY())},
                Pick(0, 1) ? eRotation::Top : eRotation::Bottom};
    }

    // The cells the board stands an actor of `length` cells on: its cell and those ahead,
    // shifted back when facing Left or Bottom.
    static std::vector<XY> Cells(XY c, eRotation facing, int length) {
        // Example with length 3 at x = 4: facing Right gives 4, 5, 6; facing Left moves the root
        // to 6 and gives 6, 5, 4. Opposite facings thus cover the same cells, with the root at the
        // rear.
        XY root = c;
        if (facing == eRotation::Left) root.x += length - 1;
        if (facing == eRotation::Bottom) root.y += length - 1;
        int dx = facing == eRotation::Right ? 1 : (facing == eRotation::Left ? -1 : 0);
        int dy = facing == eRotation::Top ? 1 : (facing == eRotation::Bottom ? -1 : 0);
        std::vector<XY> cells;
        for (int i = 0; i < length; ++i)
            cells.push_back({root.x + i * dx, root.y + i * dy});
        return cells;
    }

    // All or nothing: every cell is tested before the first is inserted, so a refused claim
    // reserves nothing and the caller can simply try again.
    bool Claim(const std::vector<XY>& cells) {
        for (const XY& c : cells) {
            if (!IsFree(c)) return false;
        }
        used_.insert(cells.begin(), cells.end());
        return true;
    }

    void Vehicle(std::uint32_t code) {
        // The length must match what the board gives these codes, or the claimed cells would
        // differ from those the actor covers.
        int length = code == 53 || code == 56 ? 3 : 2;
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto [c, facing] = RoadCell();
            if (!Claim(Cells(c, facing, length))) continue;
            map_.Actor(c.x, c.y, code, facing);
            static constexpr std::uint32_t kArrows[] = {0, 6, 10, 11};
            // The 0 entry means no arrow, so about one vehicle in four gets none.
            std::uint32_t arrow = kArrows[Pick(0, 3)];
            // Straight arrows mirrored, never equal to a walk's, so no walk runs onto them.
            if (arrow) map_.Arrow(c.x, c.y, arrow, eRotation::Left, arrow == 6 || Pick(0, 1));
            return;
        }
    }

    void OnRoad(std::uint32_t code) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            // Only the cell is used; the facing is dropped and the actor is always placed facing
            // Top.
            XY c = RoadCell().first;
            if (!Claim({c})) continue;
            map_.Actor(c.x, c.y, code, eRotation::Top);
            return;
        }
    }

    void Light() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto [c, facing] = RoadCell();
            if (!Claim({c})) continue;
            map_.Actor(c.x, c.y, 7, eRotation::Top);
            // The street's direction goes into the arrow, not the actor. It is mirrored, unlike
            // the arrows of a walk, so a walk beside the light does not continue onto it.
            map_.Arrow(c.x, c.y, 6, facing, true);
            return;
        }
    }

    // A walk of 2 to 4 cells along a street, on the first of a line of equal straight arrows.
    void Pedestrian() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto [c, facing] = RoadCell();
            int cells = Pick(2, 4);
            std::vector<XY> walk;
            XY at = c;
            int dx = facing == eRotation::Right ? 1 : (facing == eRotation::Left ? -1 : 0);
            int dy = facing == eRotation::Top ? 1 : (facing == eRotation::Bottom ? -1 : 0);
            // The walk starts at c and runs ahead without the shift Cells makes: 3 cells facing
            // Left from x = 5 are 5, 4, 3. All of them are claimed, so no actor placed later can
            // stand in the way.
            for (int i = 0; i < cells; ++i, at = {at.x + dx, at.y + dy})
                walk.push_back(at);
            if (!Claim(walk)) continue;
            map_.Actor(c.x, c.y, 8, facing);
            for (const XY& w : walk)
                map_.Arrow(w.x, w.y, 6, facing, false);
            // The cell past the walk keeps no equal arrow, so the count stops there.
            return;
        }
    }

    // A pad away from every road, so no route runs onto it.
    void Pad() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            XY c{Pick(map_.MinX(), map_.MaxX()), Pick(map_.MinY(), map_.MaxY())};
            bool nearRoad = false;
            // Tests the 3 by 3 block around the cell, diagonals included. used_ need not be asked,
            // since claims are made on road cells only.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy)
                    nearRoad = nearRoad || IsRoad({c.x + dx, c.y + dy});
            }
            if (nearRoad) continue;
            map_.Pad(c.x, c.y);
            return;
        }
    }

    std::mt19937 rng_;
    MapBuilder map_;
    std::vector<int> rows_, columns_;
    std::set<XY> used_;
};

}  // namespace

std::string RandomStreetMap(unsigned seed) {
    // A new Generator for each call, so nothing carries over from one map to the next.
    return Generator(seed).Make();
}

}  // namespace Parity
