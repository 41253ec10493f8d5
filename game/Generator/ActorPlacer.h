// Puts each kind of actor on a drawn street grid in a way the kind makes sense: vehicles where
// their route leaves the city, rocks on a bulldozer's way, pedestrians on crossings with a
// pavement at both ends, lights on roads, head-on pairs beside a helicopter pad, and the fire
// truck with its fire-fighting position in front of a burning house.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "game/Generator/MapCanvas.h"

namespace Generator {

class ActorPlacer {
public:
    ActorPlacer(MapCanvas& canvas, std::mt19937& random) : canvas_(canvas), random_(random) {}

    // A vehicle at a random free street cell whose route leaves the map; turnPercent of them
    // get a turn arrow and uTurnPercent a U-turn arrow, used on the way.
    bool Vehicle(std::int64_t code, int length, int turnPercent, int uTurnPercent);
    // A bulldozer driving straight out, with rocks on free road cells ahead of it.
    bool BulldozerWithRocks(int rocks);
    // A pedestrian walking across one street, from pavement to pavement.
    bool Pedestrian();
    bool TrafficLight();
    // Two cars nose to nose on one street (neither can leave) and a pad with a helicopter.
    bool HeadOnPairWithPad();
    // The fire truck, a fire-fighting position on its way, the burning house beside it, and a
    // car across the truck's street to clear first.
    bool Rescue();

private:
    int Below(int n) { return n > 0 ? static_cast<int>(random_() % static_cast<unsigned>(n)) : 0; }
    // Tries place(horizontal, column, row) at random road cells until it agrees; horizontal
    // tells which way the street runs there.
    bool OnStreets(const std::function<bool(bool, int, int)>& place);
    // A facing along a horizontal or vertical street.
    int AlongStreet(bool horizontal);
    bool FreeOffRoad(int& c, int& r);
    // The vehicle fits, its route leaves the map and turns as often as its arrow says.
    bool Drivable(int c, int r, int facing, int length, std::int64_t arrow) const;

    MapCanvas& canvas_;
    std::mt19937& random_;
};

}  // namespace Generator
