// Block characters and the flood fill that finds the blocks.
#include "game/Generator/BlockDecorator.h"

#include <vector>

namespace Generator {

namespace {

enum Character { Houses, Shops, Park, Wood };

}  // namespace

std::int64_t BlockDecorator::Pick(int character) {
    unsigned roll = random_() % 10;
    switch (character) {
        case Houses:  // mostly houses in both colours, a garden tree here and there
            return roll < 4   ? MapCanvas::kRedHouse
                   : roll < 8 ? MapCanvas::kBlueHouse
                              : MapCanvas::kTree;
        case Shops:
            return roll < 6 ? MapCanvas::kShop : roll < 8 ? MapCanvas::kRedHouse : MapCanvas::kTree;
        case Park:
            return roll < 6 ? MapCanvas::kPark : MapCanvas::kTree;
        default:
            return roll < 8 ? MapCanvas::kTree : MapCanvas::kPark;
    }
}

void BlockDecorator::Fill() {
    const int w = canvas_.Width(), h = canvas_.Height();
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    auto index = [w](int c, int r) { return static_cast<size_t>(r * w + c); };
    for (int r0 = 0; r0 < h; ++r0) {
        for (int c0 = 0; c0 < w; ++c0) {
            if (seen[index(c0, r0)] || canvas_.IsRoad(c0, r0)) continue;
            // Most blocks are built up; a park or a wood now and then.
            unsigned roll = random_() % 10;
            int character = roll < 5 ? Houses : roll < 7 ? Shops : roll < 9 ? Park : Wood;
            std::vector<MapCanvas::Cell> stack{{c0, r0}};
            seen[index(c0, r0)] = true;
            while (!stack.empty()) {
                auto [c, r] = stack.back();
                stack.pop_back();
                // Cells spoken for (pads, pavements of crossings, the burning house) stay as
                // they are.
                if (canvas_.IsFree(c, r) && canvas_.Decoration(c, r) == 0)
                    canvas_.SetDecoration(c, r, Pick(character));
                for (int facing = 0; facing < 4; ++facing) {
                    auto [dc, dr] = MapCanvas::Step(facing);
                    int nc = c + dc, nr = r + dr;
                    if (!canvas_.Inside(nc, nr) || seen[index(nc, nr)] || canvas_.IsRoad(nc, nr))
                        continue;
                    seen[index(nc, nr)] = true;
                    stack.push_back({nc, nr});
                }
            }
        }
    }
}

}  // namespace Generator
