// The map generator: draws a street grid of a chosen family, places the actors a spec asks for,
// fills the blocks with decorations and keeps the map only when the board model proves it
// winnable within its budget. Pure (links the board model alone), seeded and deterministic:
// the same spec and seed give the same map text on every machine, so the level tool, the tests
// and the game's daily map can all call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Board/Solver.h"

namespace Generator {

// Street-grid families: every street crossing the map; a ring road with through streets; one
// or two long avenues with side streets off them; a grid with streets cut short; and pairs of
// close parallel streets that U-turns run between.
enum class StreetFamily { Grid, RingRoad, Avenue, DeadEnds, UTurnLoops };
constexpr int kStreetFamilies = 5;
const char* FamilyName(StreetFamily family);
std::optional<StreetFamily> FamilyFromName(const std::string& name);

struct MapSpec {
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

struct GeneratedMap {
    std::string json;  // the Tiled map file, using ../tilesets/unjam.tsx
    int width = 0;
    int height = 0;
    int par = 0;                // the solver's fewest moves that win it
    int moveBudget = 0;         // par + the spec's slack
    int solutionFrames = 0;     // board frames the par plan takes, to the end of its last move
    int rescueSeconds = 0;      // rescue maps: the timer, in whole five seconds
    Board::Difficulty profile;  // the solver's profile, slack included
    double difficulty = 0.0;    // its score (DifficultyScore)
    int attempts = 0;           // drawings tried before this one was kept
};

constexpr int kDefaultAttempts = 300;

// A map for the spec drawn from the seed that passes every check of the map validator (the
// solver's par within its budget included) and lies under the top of the spec's band: the
// first inside the band, else the nearest to it; nullopt when no attempt of so many passes
// (the spec asks too much of the size).
std::optional<GeneratedMap> Generate(const MapSpec& spec, std::uint32_t seed,
                                     int attempts = kDefaultAttempts);

// The seed of one map of a catalogue: the catalogue's seed mixed with the level and the map's
// index, so each map can be drawn alone (and in parallel) and still be the same.
std::uint32_t MapSeed(std::uint32_t seed, int level, int mapIndex);

// The one figure of a profile that the curve plots and the plans' bands bound: chains to read,
// first taps that go wrong, the size of the board, traps and light fines; slack forgives.
double DifficultyScore(const Board::Difficulty& profile);

}  // namespace Generator
