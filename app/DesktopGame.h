// The game in the desktop window: the same session of managers the headless tools use, driven
// by the window's frame loop. It loads the player's level, lets the player tap, and after each
// map's end (and a short pause) loads the next map, or the same one again after a loss.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/DesktopOptions.h"

class LevelSession;

class DesktopGame {
public:
    // Time to see how a map ended before the next one loads.
    static constexpr float kEndPauseSeconds = 1.5f;

    enum class Phase {
        Idle,     // before the first frame
        Loading,  // a level load runs; waiting until its map can be played
        Playing,
        Ending,  // the map ended (or the moves ran out); the next load waits out the pause
        Stuck,   // the level could not be loaded; the window stays open, nothing more loads
    };

    // Builds the session: catalogue, the player's saved record, the level-play managers.
    DesktopGame();
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Once a frame, outside the scene's step (the loop calls it before stepping). The first
    // frame starts loading the player's current level through the play button's own call (by
    // then the platform has plugged in the sound device, so the music is heard); later frames
    // follow the load, notices the end of a map and starts the next load when its pause is over.
    // Leaves the flow to a screen whenever one (result, out of moves, home...) is shown.
    void Frame(float seconds);

    Phase CurrentPhase() const { return phase_; }
    LevelSession& Session() { return *session_; }

private:
    enum class Ending { Won, Lost, OutOfMoves };

    void BeginLoad();
    void BeginEnding(Ending how);
    void FrameLoading(float seconds);
    void FramePlaying();
    void FrameEnding(float seconds);
    // Moves spent, nothing driving, vehicles left: only the out-of-moves popup could go on.
    bool IsOutOfMoves() const;
    // A screen that decides what comes after a map is up; the player's choice wins then.
    static bool IsScreenInCharge();

    std::unique_ptr<LevelSession> session_;
    Phase phase_ = Phase::Idle;
    Ending ending_ = Ending::Won;
    float phaseSeconds_ = 0.0f;
    int playedLevel_ = 0;
    int playedSubLevel_ = 0;
    int levelCoins_ = 0;  // what the result screen's claim pays at the end of a level
};

// Opens the window and plays until it is closed; returns the exit code. kNoWindow, with the
// reason in error, when no window could be opened (no display): nothing has been touched then.
int RunDesktopGame(const Engine::DesktopOptions& options, std::string& error);
inline constexpr int kNoWindow = -1;
