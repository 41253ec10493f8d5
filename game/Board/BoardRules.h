// The rules as pure functions over a board state: what a tap does at a given frame, the state
// after it, the pass, stuck and end tests, and the hint's choice.
#pragma once

#include <vector>

#include "game/Board/BoardState.h"

namespace Board {

enum class TapResult {
    Ignored,         // not a vehicle on the board, or nothing left to tap
    Leaves,          // drove its route off the map
    Bumps,           // ran into blocker at route step `step`, backed up to its start
    Rescues,         // a fire truck stopped at a fire-fighting position (or a red light)
    HitsPedestrian,  // ran over `pedestrian` at route step `step`: the attempt ends
    Lifted,          // a helicopter carried the car away
};

// What one tap does, from the state it is tapped in. Depends only on (state, actor, frame).
struct TapOutcome {
    int actor = -1;
    TapResult result = TapResult::Ignored;
    int blocker = -1;               // Bumps: the vehicle or rock it ran into
    int pedestrian = -1;            // HitsPedestrian
    int step = -1;                  // front route index of the bump, stop or accident
    std::vector<int> redLights;     // lights crossed while red, in order (repeats count)
    std::vector<int> rocksCleared;  // by a bulldozer, in order
    int helicopter = -1;            // Lifted: the helicopter that took the car
    int movesSpent = 0;             // the tap's move and the red lights', as the counter takes them
    int movesLeft = -1;  // the counter afterwards (-1 unlimited; a red light takes that to 0)
    int tapFrame = 0;    // the board frame the tap came after
    int endFrame = 0;    // the board frame by which the move is over and the board at rest
};

// The tap of actor after board frame `frame` (≥ state.frame), everything else standing.
TapOutcome Tap(const State& state, int actor, int frame);
// A helicopter that has been tapped is given car after `frame`: it lifts it off the map.
// kBooster stands for the booster's helicopter, which no pad holds.
constexpr int kBooster = -1;
TapOutcome Lift(const State& state, int helicopter, int car, int frame);
// The state once the outcome has played out; its frame is the outcome's end.
State Apply(const State& state, const TapOutcome& outcome);

// The pass test: the vehicle's route holds nothing that blocks it now. Time does not matter:
// only vehicles and rocks block, and they stand still between taps.
bool CanPass(const State& state, int vehicle);
bool IsWon(const State& state);    // every vehicle gone, or the fire truck at its position
bool IsLost(const State& state);   // a pedestrian run over, or out of moves with vehicles left
bool IsStuck(const State& state);  // no vehicle still on the board can pass
// The hint: the first vehicle of the list still on the board that can pass, or -1.
int HintChoice(const State& state);
// The same choice over any board's answers: the first of count vehicles in list order that is
// not gone and can pass (asked only of those still there), or -1.
template <class Gone, class CanPassAt>
int FirstPassable(int count, Gone&& gone, CanPassAt&& canPass) {
    for (int i = 0; i < count; ++i) {
        if (!gone(i) && canPass(i)) return i;
    }
    return -1;
}

// Where a pedestrian stands registered, and whether a light is red, at a board frame.
std::vector<Cell> PedestrianCells(const State& state, int pedestrian, int frame);
bool IsLightRed(const State& state, int light, int frame);

}  // namespace Board
