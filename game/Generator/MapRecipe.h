// What a map generator is asked for: the street family, the size and the actor mix of one map,
// and the band its difficulty must fall in.
#pragma once

#include <optional>
#include <string>

namespace Generator {

// Street-grid families: every street crossing the map; a ring road with through streets; one
// or two long avenues with side streets off them; a grid with streets cut short; and pairs of
// close parallel streets that U-turns run between.
enum class StreetFamily { Grid, RingRoad, Avenue, DeadEnds, UTurnLoops };
constexpr int kStreetFamilies = 5;
const char* FamilyName(StreetFamily family);
std::optional<StreetFamily> FamilyFromName(const std::string& name);

struct MapRecipe {
    int width = 7;  // 7 × 11 up to 15 × 23 and more
    int height = 11;
    StreetFamily streets = StreetFamily::Grid;
    int cars = 4;          // vehicles in all, the other kinds' included
    int turnPercent = 25;  // share of cars given a turn arrow
    int uTurnPercent = 5;  // share given a U-turn arrow
    int bulldozers = 0;
    int rocksPerBulldozer = 1;
    int containers = 0;
    int pedestrians = 0;
    int lights = 0;
    int helicopterPads = 0;  // one head-on pair of cars per pad
    bool rescue = false;     // fire truck, fire-fighting position and burning house
    // The band the map's difficulty score must fall in; a negative top means no bound.
    double minDifficulty = 0.0;
    double maxDifficulty = -1.0;
    int slack = 3;  // moves on top of par in the budget
};

}  // namespace Generator
