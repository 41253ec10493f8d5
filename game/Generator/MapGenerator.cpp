// Drawing maps from a recipe and keeping the first the model proves winnable and in the band.
#include "game/Generator/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/Board/BoardRules.h"
#include "game/Board/MapValidator.h"
#include "game/Generator/ActorPlacer.h"
#include "game/Generator/BlockDecorator.h"
#include "game/Generator/MapCanvas.h"
#include "game/Generator/MapProver.h"
#include "game/Generator/StreetPlanner.h"

namespace Generator {

namespace {

// The map's JSON, or empty when the recipe's actors did not all fit.
std::string Draw(const MapRecipe& recipe, std::mt19937& random) {
    MapCanvas canvas(recipe.width, recipe.height);
    StreetPlanner(canvas, random).Draw(recipe.streets);
    ActorPlacer place(canvas, random);
    int vehicles = 0;
    // The kinds with the most particular needs go first, while the streets are empty.
    if (recipe.rescue) {
        if (!place.Rescue()) return {};
        vehicles += 2;
    }
    for (int i = 0; i < recipe.pedestrians; ++i) {
        if (!place.Pedestrian()) return {};
    }
    for (int i = 0; i < recipe.helicopterPads; ++i) {
        if (!place.HeadOnPairWithPad()) return {};
        vehicles += 2;
    }
    for (int i = 0; i < recipe.bulldozers; ++i) {
        if (!place.BulldozerWithRocks(recipe.rocksPerBulldozer)) return {};
        ++vehicles;
    }
    for (int i = 0; i < recipe.lights; ++i) {
        if (!place.TrafficLight()) return {};
    }
    for (int i = 0; i < recipe.containers; ++i) {
        if (!place.Vehicle(MapCanvas::kContainer, 3, recipe.turnPercent, recipe.uTurnPercent))
            return {};
        ++vehicles;
    }
    for (int tries = 0; vehicles < recipe.cars && tries < recipe.cars * 20; ++tries) {
        if (place.Vehicle(MapCanvas::kCar, 2, recipe.turnPercent, recipe.uTurnPercent)) ++vehicles;
    }
    if (vehicles < recipe.cars) return {};
    BlockDecorator(canvas, random).Fill();
    return canvas.Json();
}

// The solution meets every kind the map was drawn with: rocks get cleared, someone drives
// over a crossing and past a light, a helicopter lifts a car.
bool ShowsItsKinds(const MapRecipe& recipe, const Proof& proof) {
    return (recipe.bulldozers == 0 || proof.rocksCleared > 0) &&
           (recipe.pedestrians == 0 || proof.crossings > 0) &&
           (recipe.lights == 0 || proof.lightsOnTheWay > 0) &&
           (recipe.helicopterPads == 0 || proof.lifts > 0);
}

// Every vehicle's route, as the finished map builds it, runs off the map's edge (a pad drawn
// beside a street after a vehicle was placed may not end it early).
bool EveryVehicleLeaves(const std::string& json) {
    Board::BuildResult built = Board::BuildState(json);
    if (!built.state) return false;
    const Board::Layout& layout = *built.state->layout;
    const int w = layout.width, h = layout.height;
    for (int id : layout.vehicles) {
        const Board::RouteEntry& last = layout.Actor(id).FrontRoute().back();
        Board::Cell out = Board::StepCell(last.cell, last.rotation, 1);
        bool outside = out.x < -w / 2 || out.x >= w - w / 2 || out.y > h - h / 2 || out.y <= -h / 2;
        if (!outside) return false;
    }
    return true;
}

// Board frames until the par plan's last move is over, replayed on the model.
int PlanFrames(const std::string& json, const Board::SolveResult& solve) {
    Board::BuildResult built = Board::BuildState(json, 1 << 20);
    if (!built.state) return 0;
    Board::State s = *built.state;
    for (const Board::SolveStep& step : solve.plan) {
        Board::TapOutcome o = step.kind == Board::SolveStep::Kind::Tap
                                  ? Board::Tap(s, step.actor, step.frame)
                                  : Board::Lift(s, step.helicopter, step.actor, step.frame);
        s = Board::Apply(s, o);
    }
    return s.frame;
}

int RescueSeconds(int frames) {
    // Half as long again as the solution takes, and some, in whole five seconds.
    float seconds = static_cast<float>(frames) / 60.0f * 1.5f + 15.0f;
    return 5 * static_cast<int>(std::ceil(seconds / 5.0f));
}

}  // namespace

std::uint32_t MapSeed(std::uint32_t seed, int level, int mapIndex) {
    // A 32-bit mix (splitmix-style) so neighbouring levels get unrelated streams.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^
                      (static_cast<std::uint64_t>(level) * 0x9E3779B97F4A7C15ull) ^
                      static_cast<std::uint64_t>(mapIndex + 1) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

double DifficultyScore(const Board::Difficulty& d) {
    if (d.vehicles == 0) return 0.0;
    double wrongShare = static_cast<double>(d.wrongFirstTaps) / d.vehicles;
    double score = 1.2 * d.chainDepth + 3.0 * wrongShare + 0.08 * d.vehicles +
                   0.15 * std::min(d.pedestrianRoutes, 6) + 0.4 * d.redLightTaps +
                   (d.fireTrap ? 0.6 : 0.0) + 0.3 * d.lifts - 0.25 * std::max(0, d.slack);
    return std::max(0.0, score);
}

std::optional<GeneratedMap> Generate(const MapRecipe& recipe, std::uint32_t seed, int attempts) {
    if (recipe.width < 5 || recipe.height < 5 || recipe.width > 64 || recipe.height > 64) return {};
    std::mt19937 random(seed);
    std::optional<GeneratedMap> nearest;  // under the band's top, the nearest to its bottom
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string json = Draw(recipe, random);
        if (json.empty()) continue;
        // The careful player first: it drops stuck drawings and those that hide their kinds
        // at a fraction of the solver's cost.
        Proof proof = Prove(json);
        if (proof.won && !EveryVehicleLeaves(json)) continue;
        if (!proof.won || !ShowsItsKinds(recipe, proof)) continue;
        MapReport report = ValidateMap(json, {"generated", -1, recipe.rescue});
        if (report.HasErrors() || !report.solve ||
            report.solve->verdict != Board::Verdict::Winnable || report.solve->par < 1)
            continue;
        GeneratedMap map;
        map.width = recipe.width;
        map.height = recipe.height;
        map.par = report.solve->par;
        map.moveBudget = map.par + recipe.slack;
        map.solutionFrames = PlanFrames(json, *report.solve);
        map.rescueSeconds = recipe.rescue ? RescueSeconds(map.solutionFrames) : 0;
        map.profile = report.solve->profile;
        map.profile.slack = recipe.slack;
        map.difficulty = DifficultyScore(map.profile);
        map.attempts = attempt + 1;
        map.json = std::move(json);
        if (recipe.maxDifficulty >= 0.0 && map.difficulty > recipe.maxDifficulty) continue;
        if (map.difficulty >= recipe.minDifficulty) return map;
        if (!nearest || map.difficulty > nearest->difficulty) nearest = std::move(map);
    }
    return nearest;
}

}  // namespace Generator
