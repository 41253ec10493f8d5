// The automatic player shared by autoplay and the level generator: it plans its taps on the board
// model (the solver's plan, timed by the model's lights and walks) and taps through the real
// input path on the real scene until the map ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Board/Solver.h"

namespace Board {
class SolverBoard;
}
class HeadlessSession;
class ObjectCarBehaviour;
class CarBehaviour;
class HelicopterBehaviour;
class PuzzleCarManager;
class GameplayManager;
struct LevelMapConfig;

// How one map went.
struct MapOutcome {
    bool won = false;
    int moves = 0;  // moves spent, traffic-light fines included
    int taps = 0;   // touches on actors (helicopter picks included)
    int helicopterLifts = 0;
    int pedestrianHits = 0;
    int crossings = 0;       // vehicles sent over a pedestrian's crossing
    int lightsOnTheWay = 0;  // vehicles sent past a traffic light, red or green
    int rocksCleared = 0;
    int rocksLeft = 0;           // rocks still standing when the map ended
    float waitedSeconds = 0.0f;  // spent waiting for a clear crossing, a green light or a pad
    float seconds = 0.0f;        // game time from the first look to the end of the map
    std::string error;           // why the player gave up, when it did
};

class AutoplayPlayer {
public:
    explicit AutoplayPlayer(HeadlessSession& session);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // Called just before each vehicle is tapped (autoplay reads the coins of the last leaver).
    std::function<void(ObjectCarBehaviour&)> onBeforeTap;

    // Plays the session's current board until it is won, lost or nothing more can be done.
    MapOutcome PlayMap(int maxTaps = 500);

private:
    struct Choice {
        ObjectCarBehaviour* vehicle = nullptr;
        HelicopterBehaviour* helicopter = nullptr;
        CarBehaviour* carried = nullptr;  // the car the helicopter takes
        bool wait = false;                // the planned tap is not safe yet
        std::string error;                // nothing to do
    };

    // The map as the model sees it, built once per map: the facts every choice reads.
    struct MapModel;

    bool LoadModel(std::string& error);
    // The model state of the scene as it stands: who has gone, moves, the board frame.
    Board::State Sync() const;
    void Replan(const Board::State& state);
    Choice Choose();
    Choice Next(const Board::State& state, const Board::SolveStep& step);
    // The first board frame from now at which the planned tap goes as planned for every start
    // within the touch's lag; -1 when none comes within the wait limit.
    int SafeFrame(const Board::State& state, const Board::SolveStep& step) const;
    HelicopterBehaviour* ReadyHelicopter(int id) const;

    void TapVehicle(ObjectCarBehaviour& vehicle, MapOutcome& outcome);
    void LiftWithHelicopter(HelicopterBehaviour& helicopter, CarBehaviour& car,
                            MapOutcome& outcome);
    void Touch(ObjectCarBehaviour& actor);
    // Closes a tutorial panel of the in-level interface that covers the board, with its own
    // button; false when none is up.
    bool DismissPanel();
    static constexpr int kMaxDismissals = 8;  // per map, in case a panel will not close
    static constexpr float kTutorialLimitSeconds = 10.0f;
    // The played map's configuration; null on a board built outside a level.
    const LevelMapConfig* CurrentMapConfig() const;
    void Step(int frames);
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    bool MapOver() const;
    bool Won() const;
    double Now() const;

    HeadlessSession& session_;
    GameplayManager& gameplay_;
    std::unique_ptr<MapModel> model_;
    int listener_ = 0;
    int hits_ = 0;
    int lifts_ = 0;
    int rocks_ = 0;
};
