// Test helper: one map played side by side in the scene (a headless board session) and in the
// board model, tap for tap, with what each tap did on both sides.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardSession.h"
#include "game/Board/BoardRules.h"
#include "game/Managers/GameEvents.h"

class CarBehaviour;

namespace Parity {

// What one tap did, as names and counts both sides can give.
struct TapRecord {
    std::vector<std::string> left;   // vehicles that left the map
    std::vector<std::string> bumps;  // "mover>blocker-kind blocker-name"
    std::vector<std::string> hits;   // pedestrians run over (by the mover's name)
    int moves = 0;                   // moves taken
    int rocksCleared = 0;
    int lightsCrossed = 0;
    int lifts = 0;
    int rest = -1;  // the board frame from which no vehicle moves
    bool operator==(const TapRecord&) const = default;
};
std::string Describe(const TapRecord& record);

class ParityRun {
public:
    static constexpr int kMoves = 60;

    // Builds both; false (with the reason) when either cannot.
    bool Load(const std::string& mapText, std::string& error);

    const Board::State& Model() const { return state_; }
    int VehicleCount() const { return static_cast<int>(state_.layout->vehicles.size()); }
    int Frame() const { return frame_; }

    // Taps the model's vehicle i (in list order) on both sides after `wait` more frames, and
    // steps the scene until it is at rest; both sides' records.
    std::pair<TapRecord, TapRecord> TapVehicle(int i, int wait = 0);
    // A helicopter is tapped, then car i is given to it.
    std::pair<TapRecord, TapRecord> LiftVehicle(int helicopter, int i);

    // The end of the map on both sides: "won", "lost" or "playing".
    std::string SceneEnd() const;
    std::string ModelEnd() const;
    bool SceneIdle() const;
    bool IsOver() const { return Board::IsWon(state_) || Board::IsLost(state_); }

private:
    std::pair<TapRecord, TapRecord> Play(const Board::TapOutcome& outcome,
                                         const std::function<void()>& tapScene);
    TapRecord Record(const Board::TapOutcome& outcome) const;
    void Wait(int frames);
    bool Heard(const char* event) const;

    std::unique_ptr<BoardSession> session_;
    Board::State state_;
    int frame_ = 0;                   // board frames since both builds ended
    std::vector<std::string> names_;  // the scene object of each model actor
    std::vector<GameEvent> heard_;
    int listener_ = 0;

public:
    ~ParityRun();
};

}  // namespace Parity
