// The fewest moves that win a board, whether it can be won at all, and how hard it is. A pure
// search over the board model: no shared state, so any number of boards can be solved at once.
#pragma once

#include <vector>

#include "game/Board/BoardState.h"

namespace Board {

struct SolveOptions {
    int boosterHelicopters = 0;  // helicopters the player may call in with the booster
    bool padHelicopters = true;  // the map's pads may lift cars
    int nodeLimit = 200000;      // board states expanded before the answer is Unknown
    int tapLimit = 500000;       // taps replayed (waits included) before the answer is Unknown
    // Waiting is a choice: before a tap that would cross a red light or a pedestrian, waits of
    // waitStep frames up to maxWaitFrames are tried. The default covers a pedestrian's longest
    // walk out and back and two light periods.
    int maxWaitFrames = 1260;
    int waitStep = 6;
};

enum class Verdict {
    Winnable,
    Unwinnable,  // every way of playing was tried
    Unknown,     // the node limit ran out first
};
const char* VerdictName(Verdict verdict);

// One choice of a plan.
struct SolveStep {
    enum class Kind { Tap, PadLift, BoosterLift };
    Kind kind = Kind::Tap;
    int actor = -1;       // the vehicle tapped, or the car lifted
    int helicopter = -1;  // PadLift: the pad's helicopter
    int waitFrames = 0;   // board frames waited before it
    int frame = 0;        // the board frame it comes after
    int moves = 0;        // moves it spent (red lights included)
    int redLights = 0;    // red lights it crossed
};

// How hard a board is, for level designers and the generator.
struct Difficulty {
    int vehicles = 0;
    int freeAtStart = 0;  // vehicles that can pass before any tap
    // Rounds of "send every vehicle that can pass" until the board is clear or stuck: 1 when
    // every vehicle is free, and one more for every link of the longest blocking chain.
    int chainDepth = 0;
    bool chainStuck = false;   // those rounds end with vehicles no tap can free (helicopters or
                               // a rescue needed)
    int wrongFirstTaps = 0;    // vehicles whose tap at the start bumps or runs someone over
    int redLightTaps = 0;      // taps of the par plan that cross a red light (extra moves)
    int pedestrianRoutes = 0;  // vehicles whose route crosses a pedestrian's walk: a trap
    bool fireTrap = false;     // a rescue map: the house burns when its time runs out
    int lifts = 0;             // helicopter lifts in the par plan
    int waitedFrames = 0;      // board frames the par plan waits before its taps
    int slack = -1;            // budget less par; -1 when the budget is unlimited or not met
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;  // can the board be won with any number of moves
    bool withinBudget = false;           // won within the state's move budget
    int par = -1;                        // fewest moves of a win (within the budget if possible)
    int taps = 0;                        // steps of that plan
    std::vector<SolveStep> plan;
    Difficulty profile;
    int nodes = 0;  // board states expanded, all searches together
};

// Solves the board from this state: its moves left are the budget (-1 unlimited).
SolveResult Solve(const State& start, const SolveOptions& options = {});

}  // namespace Board
