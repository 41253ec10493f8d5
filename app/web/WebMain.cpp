// The game in a web page: the same session of managers and screens as the desktop window, on
// the page's canvas. The page (engine/platform/web/page) has loaded the assets and the saved
// record before this runs.
#include <chrono>
#include <string>

#include "app/DesktopGame.h"
#include "app/LevelSession.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebStorage.h"

int main() {
    Engine::WebPlatform::RouteLog();
    Engine::Application::SetVersion(UNJAM_VERSION);
    Engine::Application::SetAssetsPath(Engine::WebPlatform::kAssetsDir);
    Engine::WebStorage::Install();
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine::Random::InitState(seed);
    Engine::Log::Info("Session seed " + std::to_string(seed));

    // Both live as long as the page: the browser runs the frames after main has returned.
    auto* platform = new Engine::WebPlatform();
    std::string error;
    if (!platform->Open(error)) {
        Engine::Log::Error("unjam: " + error);
        return 1;
    }
    auto* game = new DesktopGame();
    platform->Run(game->Session().scene(), [game](float seconds) { game->Frame(seconds); });
    return 0;
}
