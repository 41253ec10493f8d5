// The app as the game sees it: version text, writable and asset folders, frame rate, screen
// sleep, network reachability and the game's request to quit.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

namespace Engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application {
public:
    static constexpr int kDefaultTargetFrameRate = 60;

    // Shown on the loading screen; the app sets it from its build.
    static std::string Version();
    static void SetVersion(std::string version);

    // The per-app writable folder, created on first use: the --data-dir override, else
    // $XDG_DATA_HOME/unjam, else ~/.local/share/unjam. An empty override restores the default.
    static std::filesystem::path PersistentDataPath();
    static void SetDataDir(std::filesystem::path dir);

    // Where packaged assets live: the override, else $UNJAM_ASSETS, else an assets/ folder next
    // to or a few levels above the executable, else ./assets. An empty override restores it.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(std::filesystem::path dir);

    // Frames per second the platform aims for; values below 1 are refused.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether the platform keeps the screen from sleeping while the game runs.
    static bool KeepScreenOn();
    static void SetKeepScreenOn(bool keepOn);

    // Inline so that modules below App (web requests) can ask without linking it. The platform
    // and tests set it; a web request checks it before sending.
    static NetworkReachability InternetReachability() { return reachability_.load(); }
    static void SetInternetReachability(NetworkReachability reachability) {
        reachability_.store(reachability);
    }

    // The game asks to end the app (the developer screen's clear-cache); the platform's loop
    // ends at the close of the frame, telling the scene it quits. Cleared for the next run.
    static void RequestQuit() { quitRequested_.store(true); }
    static bool QuitRequested() { return quitRequested_.load(); }
    static void ClearQuitRequest() { quitRequested_.store(false); }

private:
    static inline std::atomic<bool> quitRequested_{false};
    static inline std::atomic<NetworkReachability> reachability_{
        NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace Engine
