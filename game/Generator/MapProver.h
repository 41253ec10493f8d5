// Proves a drawn map winnable on the board model and measures how hard it is: the moves of a
// solution, the frames it takes and the difficulty profile the curve is built from.
#pragma once

#include <string>

#include "game/Generator/MapGenerator.h"

namespace Generator {

struct Proof {
    bool won = false;
    int moves = 0;   // moves the solution spends, red lights' included
    int frames = 0;  // board frames from the first tap until the map is won
    Difficulty difficulty;
    // What the solution meets of each kind, so a map drawn with a kind shows it.
    int lifts = 0;
    int rocksCleared = 0;
    int crossings = 0;       // vehicles whose way crosses a pedestrian's walk
    int lightsOnTheWay = 0;  // vehicles whose way passes a traffic light
    std::string error;       // why the map cannot be built or won
};

Proof Prove(const std::string& mapText);

// The one figure of a profile that the curve plots and the plan's bands bound.
double DifficultyScore(const Difficulty& d);

}  // namespace Generator
