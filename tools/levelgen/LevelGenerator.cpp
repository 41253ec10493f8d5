// Drawing maps from a spec and keeping those the automatic player wins on the real board.
#include "tools/levelgen/LevelGenerator.h"

#include "app/BoardSession.h"
#include "game/Managers/GameplayManager.h"
#include "tools/levelgen/ActorPlacer.h"
#include "tools/levelgen/MapCanvas.h"

namespace {

constexpr int kAttempts = 600;
constexpr int kCountingMoves = 100000;

// The map makes the player meet every kind it was drawn with: rocks get cleared (all of them,
// unless the fire ends the map first), someone drives over a crossing and past a light, a
// helicopter lifts a car.
bool ShowsItsKinds(const MapSpec& spec, const MapOutcome& outcome) {
    return (spec.bulldozers == 0 ||
            (outcome.rocksCleared > 0 && (spec.rescue || outcome.rocksLeft == 0))) &&
           (spec.pedestrians == 0 || outcome.crossings > 0) &&
           (spec.lights == 0 || outcome.lightsOnTheWay > 0) &&
           (spec.helicopterPads == 0 || outcome.helicopterLifts > 0);
}

}  // namespace

std::string LevelGenerator::Draw(const MapSpec& spec, int& vehicles) {
    MapCanvas canvas(spec.width, spec.height);
    canvas.DrawStreets(random_);
    ActorPlacer place(canvas, random_);
    vehicles = 0;
    // The kinds with the most particular needs go first, while the streets are empty.
    if (spec.rescue) {
        if (!place.Rescue()) return {};
        vehicles += 2;
    }
    for (int i = 0; i < spec.pedestrians; ++i) {
        if (!place.Pedestrian()) return {};
    }
    for (int i = 0; i < spec.helicopterPads; ++i) {
        if (!place.HeadOnPairWithPad()) return {};
        vehicles += 2;
    }
    for (int i = 0; i < spec.bulldozers; ++i) {
        if (!place.BulldozerWithRocks(spec.rocksPerBulldozer)) return {};
        ++vehicles;
    }
    for (int i = 0; i < spec.lights; ++i) {
        if (!place.TrafficLight()) return {};
    }
    for (int i = 0; i < spec.containers; ++i) {
        if (!place.Vehicle(MapCanvas::kContainer, 3, spec.turnPercent)) return {};
        ++vehicles;
    }
    for (int tries = 0; vehicles < spec.cars && tries < spec.cars * 40; ++tries) {
        if (place.Vehicle(MapCanvas::kCar, 2, spec.turnPercent)) ++vehicles;
    }
    if (vehicles < spec.cars) return {};
    return canvas.Json();
}

MapOutcome LevelGenerator::Play(const std::string& json) {
    BoardSession session;
    MapOutcome outcome;
    if (!session.LoadText(json, "Solve", outcome.error)) return outcome;
    // A budget too large to run out, so that every move (and every light's fine) is counted.
    session.Gameplay().CurrentMoves = kCountingMoves;
    AutoplayPlayer player(session);
    return player.PlayMap();
}

GeneratedMap LevelGenerator::Generate(const std::string& mapId, const MapSpec& spec) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int placed = 0;
        std::string json = Draw(spec, placed);
        if (json.empty()) continue;
        MapOutcome outcome = Play(json);
        if (!outcome.won || !ShowsItsKinds(spec, outcome)) continue;
        GeneratedMap map;
        map.mapId = mapId;
        map.json = json;
        map.width = spec.width;
        map.height = spec.height;
        map.cars = placed;
        map.movesNeeded = outcome.moves;
        map.moveBudget = Budget(outcome.moves);
        map.seconds = outcome.seconds;
        map.play = outcome;
        return map;
    }
    return {};
}
