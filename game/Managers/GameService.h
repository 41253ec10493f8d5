// The switch between the home screen and play: loads the player's level through level play,
// and goes home through the loading screen. The start-up sequence comes later.
#pragma once

#include <functional>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/RemoteConfig/FirebaseConfig.h"

// What the loading screen receives as its show parameter, until the screen defines its own.
struct LoadingScreenData {
    std::function<void()> OnComplete;  // run when the screen has covered the view
};

class GameService : public Engine::SingletonBehaviour<GameService> {
    UNJAM_COMPONENT(GameService)
public:
    static inline bool IsDebug = false;  // copy of IsDebugMode for code without an instance
    bool IsCreativeMode = false;
    bool IsDebugMode = false;
    float progress = 0.0f;     // what the splash bar shows, 0..1
    float progressMax = 0.0f;  // how far progress may grow at this point of the start-up
    Corvane::Services::FirebaseConfig FirebaseRemoteConfig;  // read once during start-up

    // Loads and starts the player's current level (the arguments are not used).
    void PlayGame(const std::string& uiname = "", bool iswin = false);
    // The level load: home screen when level play reports it could not load the level.
    Engine::Routine ILoadGameplay(std::string UIName, bool isWin);
    // Covers the view with the loading screen, then goes home; straight home without one.
    void Home();
    // Removes the built maps and shows the home screen.
    void ShowGUIHome();
    // Closes the loading screen if it is shown.
    void PlayAnimOpenLoadScreen();

    void Awake() override;
};
