// A careful player on the model: the fire truck's way first, bulldozers to their rocks, then
// whatever can pass, each tapped at the first moment it meets no pedestrian and no red light;
// a pad's helicopter when nothing can pass.
#include "game/Generator/MapProver.h"

#include <algorithm>

#include "game/Board/BoardRules.h"
#include "game/Board/BoardTiming.h"

namespace Generator {

namespace {

constexpr int kMaxTaps = 400;
constexpr int kCountingMoves = 100000;
constexpr int kWaitStep = 10;  // frames between tries
constexpr int kLongestWait = Board::Timing::FramesOf(2 * Board::Timing::kLightPeriod + 8.0f);

using Board::ObjectType;
using Board::State;
using Board::TapOutcome;
using Board::TapResult;

// Vehicles still standing in the order worth trying.
std::vector<int> Candidates(const State& s) {
    std::vector<int> order;
    const Board::Layout& layout = *s.layout;
    for (ObjectType first : {ObjectType::FireTruck, ObjectType::Bulldozer}) {
        for (int id : layout.vehicles)
            if (!s.IsGone(id) && layout.Actor(id).type == first) order.push_back(id);
    }
    for (int id : layout.vehicles) {
        ObjectType t = layout.Actor(id).type;
        if (!s.IsGone(id) && t != ObjectType::FireTruck && t != ObjectType::Bulldozer)
            order.push_back(id);
    }
    return order;
}

bool Clean(const TapOutcome& o) {
    return (o.result == TapResult::Leaves || o.result == TapResult::Rescues) && o.redLights.empty();
}

// The first clean moment to tap the vehicle within the longest wait, or the first moment it
// gets through at all (paying for red lights); nullopt when it never does.
std::optional<TapOutcome> BestTap(const State& s, int vehicle) {
    std::optional<TapOutcome> fallback;
    for (int wait = 0; wait <= kLongestWait; wait += kWaitStep) {
        TapOutcome o = Board::Tap(s, vehicle, s.frame + wait);
        if (Clean(o)) return o;
        bool through = o.result == TapResult::Leaves || o.result == TapResult::Rescues;
        if (through && !fallback) fallback = o;
        // Only pedestrians and lights change with time: a bump stays a bump.
        if (o.result == TapResult::Bumps) break;
    }
    return fallback;
}

// Vehicles whose front route runs over a crossing or past a light.
void CountMeetings(const State& s, Proof& proof) {
    const Board::Layout& layout = *s.layout;
    auto onRoute = [](const Board::ActorInfo& v, const Board::Cell& cell) {
        for (const Board::RouteEntry& e : v.FrontRoute())
            if (e.cell == cell) return true;
        return false;
    };
    for (int id : layout.vehicles) {
        const Board::ActorInfo& v = layout.Actor(id);
        bool crosses = false, light = false;
        for (int p : layout.pedestrians)
            for (const Board::RouteEntry& walk : layout.Actor(p).FrontRoute())
                crosses = crosses || onRoute(v, walk.cell);
        for (int l : layout.lights)
            light = light || onRoute(v, layout.Actor(l).anchors.front());
        proof.crossings += crosses;
        proof.lightsOnTheWay += light;
    }
}

}  // namespace

Proof Prove(const std::string& mapText) {
    Proof proof;
    // A budget too large to run out, so that every move (and every light's fine) is counted.
    Board::BuildResult built = Board::BuildState(mapText, kCountingMoves);
    if (!built.state) {
        proof.error = built.errors.empty() ? "cannot be built" : built.errors.front();
        return proof;
    }
    const State start = *built.state;
    const Board::Layout& layout = *start.layout;
    if (layout.vehicles.empty()) {
        proof.error = "no vehicles";
        return proof;
    }
    CountMeetings(start, proof);

    State s = start;
    for (int taps = 0; taps < kMaxTaps && !Board::IsWon(s); ++taps) {
        std::optional<TapOutcome> chosen;
        for (int id : Candidates(s)) {
            if (!Board::CanPass(s, id)) continue;
            chosen = BestTap(s, id);
            if (chosen && Clean(*chosen)) break;
        }
        if (!chosen) {
            // Nothing gets out: a helicopter takes a car that cannot pass.
            for (int heli : layout.helicopters) {
                if (s.IsGone(heli) || chosen) continue;
                for (int id : layout.vehicles) {
                    if (s.IsGone(id) || layout.Actor(id).type != ObjectType::Car) continue;
                    chosen = Board::Lift(s, heli, id, s.frame);
                    break;
                }
            }
        }
        if (!chosen) {
            proof.error = "stuck with vehicles left";
            return proof;
        }
        proof.rocksCleared += static_cast<int>(chosen->rocksCleared.size());
        proof.lifts += chosen->result == TapResult::Lifted;
        s = Board::Apply(s, *chosen);
        if (s.pedestrianHit) {
            proof.error = "a pedestrian was run over";
            return proof;
        }
    }
    proof.won = Board::IsWon(s);
    if (!proof.won) proof.error = "not won within the taps allowed";
    proof.moves = kCountingMoves - s.movesLeft;
    proof.frames = s.frame;
    return proof;
}

}  // namespace Generator
