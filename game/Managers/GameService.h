// The long-lived switch of the game: the start-up sequence behind the splash screen (message
// bus, remote configuration, player record, catalogue, ad and attribution services, the
// app-open ad, home), then the way between the home screen and play.
#pragma once

#include <functional>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/RemoteConfig/FirebaseConfig.h"
#include "framework/Utils/Signal.h"
#include "game/Managers/LoadingScreenData.h"

namespace Engine {
class Scene;
}

struct ExtraMap;

// What the loading screen receives as its show parameter.

class GameService : public Engine::SingletonBehaviour<GameService> {
    UNJAM_COMPONENT(GameService)
public:
    // Real seconds the remote service may take to report itself initialised; after that the
    // start-up goes on with the stored, shipped or built-in configuration.
    static constexpr float kRemoteInitLimitSeconds = 10.0f;
    // Real seconds the start-up waits for this run's remote fetch.
    static constexpr float kRemoteFetchLimitSeconds = 5.0f;
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kOpenAdsCapingTime = 30;

    static inline bool IsDebug = false;  // copy of IsDebugMode for code without an instance
    bool IsCreativeMode = false;
    bool IsDebugMode = Engine::Log::IsEnabled();  // the app switches the log on for --debug
    // Set in the first scene only: waking runs the start-up. A service made on demand (level
    // sessions, tests of single screens) is only the home/play switch.
    bool RunStartup = false;
    float progress = 0.0f;     // what the splash bar shows, 0..1
    float progressMax = 0.0f;  // how far progress may grow at this point of the start-up
    bool isStartupDone = false;
    Corvane::Services::FirebaseConfig FirebaseRemoteConfig;  // read once during start-up

    // The first scene's service, made after the game's other managers (GameManagers): built
    // with RunStartup set, so its waking starts the game.
    static GameService& CreateForStartup(Engine::Scene& scene);

    // Loads and starts the player's current level (the arguments are not used).
    void PlayGame(const std::string& uiname = "", bool iswin = false);
    // The banner when the player is past the remote level, then the level load: the loading
    // screen closes when it worked, the home screen shows when it did not.
    Engine::Routine ILoadGameplay(std::string UIName, bool isWin);
    // Plays an extra map (the daily puzzle) the way PlayGame plays the player's level, retries
    // included, until the way home ends it.
    void PlayExtraMap(ExtraMap map);
    // Covers the view with the loading screen, then goes home; straight home without one.
    void Home();
    // Removes the built maps and shows the home screen.
    void ShowGUIHome();
    // Closes the loading screen if it is shown.
    void PlayAnimOpenLoadScreen();
    // For a session that opens a level without the start-up (scripts, tools): the
    // configuration an offline start-up reads, and the ad services started from it, so ads
    // behave as they do after the start-up.
    void StartServicesWithoutStartup();

    // The start-up has begun behind the splash: what shows over play hides until a level asks
    // for it. Listeners run inside the waking service, right after the splash is shown.
    static Corvane::Signal<>& StartupBegan() {
        static Corvane::Signal<> began;
        return began;
    }

    // The registered instance installs the ad manager's hooks into the game; with RunStartup
    // it shows the splash, sets the frame rate and log, and begins the start-up.
    void Awake() override;
    void OnDestroy() override;
    // progress grows by the frame time, never past progressMax, within 0..1.
    void Update() override;

private:
    int reloadListener_ = 0;  // level play asking for its level again
    Engine::Routine IStartup();
    // Ends when the remote service is initialised or kRemoteInitLimitSeconds have passed.
    Engine::Routine IWaitRemoteInit();
    // Ends on a completed fetch, no network, or kRemoteFetchLimitSeconds; then parses.
    Engine::Routine ICheckRemoteConfig();
    // The app-open and banner ads.
    void InitOpenAndBannerAds();
    // Attribution, then the ad orchestration with the attribution id.
    void InitAdServices();
    void FinishStartup();
    void InstallAdsHooks();
};
