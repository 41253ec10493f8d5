// Generates car-only levels: a street grid, cars on it with straight routes and turns, checked
// solvable on the real board, written as Tiled maps plus catalogue rows.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct GeneratedMap {
    std::string mapId;
    std::string json;  // the Tiled map file
    int width = 0;
    int height = 0;
    int cars = 0;
    int movesNeeded = 0;  // taps the greedy solver used
    int moveBudget = 0;   // what the catalogue row gives
};

struct MapSpec {
    int width = 7;
    int height = 9;
    int cars = 4;
    int turnPercent = 25;  // share of cars given a turn or U-turn arrow
};

class LevelGenerator {
public:
    explicit LevelGenerator(std::uint32_t seed) : random_(seed) {}

    // A solvable map, or an empty mapId after too many attempts.
    GeneratedMap Generate(const std::string& mapId, const MapSpec& spec);

    // Plays a map on the real board, always tapping the first car that can pass, until every
    // car has left; returns the taps used, or -1 when the board gets stuck.
    static int Solve(const std::string& json, std::string& error);

    // Slack on top of the moves a solution needs.
    static int Budget(int movesNeeded) { return movesNeeded + 2 + movesNeeded / 4; }

private:
    std::string Draw(const MapSpec& spec, int& placed);
    std::mt19937 random_;
};
