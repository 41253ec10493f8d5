// Fills the blocks between the streets: each block (the off-road cells that touch one another)
// gets a character of its own (a row of houses, shops, a park, a wood) and every free cell of
// it a building or a tree in that character.
#pragma once

#include <random>

#include "game/Generator/MapCanvas.h"

namespace Generator {

class BlockDecorator {
public:
    BlockDecorator(MapCanvas& canvas, std::mt19937& random) : canvas_(canvas), random_(random) {}

    void Fill();

private:
    std::int64_t Pick(int character);

    MapCanvas& canvas_;
    std::mt19937& random_;
};

}  // namespace Generator
