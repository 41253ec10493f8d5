// Generates levels: a street grid with cars and, when its MapSpec asks, the other kinds (rocks and
// bulldozers, container trucks, pedestrians, lights, helicopter pads, rescue), each map played
// to its end on the real board by the automatic player before it is kept.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayPlayer.h"

struct GeneratedMap {
    std::string mapId;
    std::string json;  // the Tiled map file
    int width = 0;
    int height = 0;
    int cars = 0;          // vehicles of every kind
    int movesNeeded = 0;   // moves the player spent
    int moveBudget = 0;    // what the catalogue row gives
    float seconds = 0.0f;  // game time the player took
    MapOutcome play;       // everything else the player saw
};

struct MapSpec {
    int width = 7;
    int height = 9;
    int cars = 4;
    int turnPercent = 25;  // share of cars given a turn or U-turn arrow
    int bulldozers = 0;
    int rocksPerBulldozer = 1;
    int containers = 0;
    int pedestrians = 0;
    int lights = 0;
    int helicopterPads = 0;  // one head-on pair of cars per pad
    bool rescue = false;
};

class LevelGenerator {
public:
    explicit LevelGenerator(std::uint32_t seed) : random_(seed) {}

    // A map the player wins, or an empty mapId after too many attempts.
    GeneratedMap Generate(const std::string& mapId, const MapSpec& spec);

    // Plays a map on the real board with the automatic player that autoplay uses.
    static MapOutcome Play(const std::string& json);

    // Slack on top of the moves a solution needs.
    static int Budget(int movesNeeded) { return movesNeeded + 2 + movesNeeded / 4; }

private:
    // The map's JSON, or empty when the MapSpec's actors did not all fit.
    std::string Draw(const MapSpec& spec, int& vehicles);
    std::mt19937 random_;
};
