// The map generator: draws a street grid of a chosen family, places the actors a recipe asks for,
// fills the blocks with decorations and keeps the map only when the board model proves it
// winnable within its budget. Pure (links the board model alone), seeded and deterministic:
// the same recipe and seed give the same map text on every machine, so the level tool, the tests
// and the game's daily map can all call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Board/Solver.h"
#include "game/Generator/MapRecipe.h"

namespace Generator {

struct GeneratedMap {
    std::string json;  // the Tiled map file, using ../tilesets/unjam.tsx
    int width = 0;
    int height = 0;
    int par = 0;                // the solver's fewest moves that win it
    int moveBudget = 0;         // par + the recipe's slack
    int solutionFrames = 0;     // board frames the par plan takes, to the end of its last move
    int rescueSeconds = 0;      // rescue maps: the timer, in whole five seconds
    Board::Difficulty profile;  // the solver's profile, slack included
    double difficulty = 0.0;    // its score (DifficultyScore)
    int attempts = 0;           // drawings tried before this one was kept
};

constexpr int kDefaultAttempts = 300;

// A map for the recipe drawn from the seed that passes every check of the map validator (the
// solver's par within its budget included) and lies under the top of the recipe's band: the
// first inside the band, else the nearest to it; nullopt when no attempt of so many passes
// (the recipe asks too much of the size).
std::optional<GeneratedMap> Generate(const MapRecipe& recipe, std::uint32_t seed,
                                     int attempts = kDefaultAttempts);

// The seed of one map of a catalogue: the catalogue's seed mixed with the level and the map's
// index, so each map can be drawn alone (and in parallel) and still be the same.
std::uint32_t MapSeed(std::uint32_t seed, int level, int mapIndex);

// The one figure of a profile that the curve plots and the plans' bands bound: chains to read,
// first taps that go wrong, the size of the board, traps and light fines; slack forgives.
double DifficultyScore(const Board::Difficulty& profile);

}  // namespace Generator
