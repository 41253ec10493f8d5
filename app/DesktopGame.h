// The game in the desktop window: the same session of managers and screens the headless tools
// use, driven by the window's frame loop. The game starts from its start-up sequence (splash,
// home), and from there the screens drive the flow: the home's play button, the level's
// interface, the result screen and what follows it.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/DesktopOptions.h"

class LevelSession;

class DesktopGame {
public:
    // How long a map may sit lost with no screen taking over before it is replayed.
    static constexpr float kEndPauseSeconds = 1.5f;

    enum class Phase {
        Idle,     // before the first frame
        Running,  // the start-up has begun; screens lead from here
    };

    // Builds the session: catalogue, managers, the screens.
    DesktopGame();
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Once a frame, outside the scene's step (the loop calls it before stepping). The first
    // frame begins the start-up (by then the platform has plugged in the sound device, so the
    // music is heard). Later frames only watch for a map that nothing can go on from: lost
    // with no screen shown (spent moves are the out-of-moves popup's to decide). After
    // kEndPauseSeconds such a map starts again.
    void Frame(float seconds);

    Phase CurrentPhase() const { return phase_; }
    LevelSession& Session() { return *session_; }

private:
    // The map can go nowhere and no screen is there to say what comes next.
    bool IsStalled() const;

    std::unique_ptr<LevelSession> session_;
    Phase phase_ = Phase::Idle;
    float stalledSeconds_ = 0.0f;
};

// Opens the window and plays until it is closed; returns the exit code. kNoWindow, with the
// reason in error, when no window could be opened (no display): nothing has been touched then.
int RunDesktopGame(const Engine::DesktopOptions& options, std::string& error);
inline constexpr int kNoWindow = -1;
