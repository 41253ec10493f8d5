// The desktop game in its SDL window.
#include "app/DesktopGame.h"
#include "app/LevelSession.h"
#include "engine/platform/sdl/DesktopPlatform.h"

int RunDesktopGame(const Engine::DesktopOptions& options, std::string& error) {
    // The window first: without one the player's record is not even opened.
    Engine::DesktopPlatform platform;
    if (!platform.Open(options, error)) return kNoWindow;
    DesktopGame game;
    return platform.Run(game.Session().scene(), [&game](float seconds) { game.Frame(seconds); });
}
