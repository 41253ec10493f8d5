// A quick first proof of a drawn map on the board model, before the solver's: a careful
// player's moves and what the solution meets of each kind, so drawings that show their kinds
// badly or are plainly stuck are dropped cheaply.
#pragma once

#include <string>

#include "game/Generator/MapGenerator.h"

namespace Generator {

struct Proof {
    bool won = false;
    int moves = 0;   // moves the solution spends, red lights' included
    int frames = 0;  // board frames from the first tap until the map is won
    // What the solution meets of each kind, so a map drawn with a kind shows it.
    int lifts = 0;
    int rocksCleared = 0;
    int crossings = 0;       // vehicles whose way crosses a pedestrian's walk
    int lightsOnTheWay = 0;  // vehicles whose way passes a traffic light
    std::string error;       // why the map cannot be built or won
};

Proof Prove(const std::string& mapText);

}  // namespace Generator
