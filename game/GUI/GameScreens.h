// Every GUI identifier's handler and view template: the screen families register theirs, and
// the start-up installs them on the screen manager. Identifiers nobody registered stay empty,
// so opening them does nothing (ShowGUI returns false).
#pragma once

#include <functional>
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/ScreenHandler.h"

namespace Corvane::GUI {
class GUIManagerBase;
}  // namespace Corvane::GUI

class GameScreens {
public:
    // Adds the handler component of a GUI to the manager's object; a plain ScreenHandler when
    // none is given.
    using HandlerFactory = std::function<Corvane::GUI::GUIHandlerBase&(Engine::GameObject& host)>;

    // templateName is the view's template (Engine::Prefabs), registered by the same family.
    // Registering an identifier again replaces the earlier entry.
    static void Register(int guiId, std::string templateName, HandlerFactory handler = {});
    static void Clear();  // tests

    // A handler of class Handler whose GUI pops in and out (the popups' transition).
    template <class Handler = Corvane::GUI::ScreenHandler>
    static HandlerFactory PoppingIn() {
        return [](Engine::GameObject& host) -> Corvane::GUI::GUIHandlerBase& {
            auto& handler = host.AddComponent<Handler>();
            Corvane::GUI::GUIAnimPresets::PopupZoom(handler);
            return handler;
        };
    }

    // One handler per registered identifier on the manager's object, with its template and
    // back-key name set; the manager takes the list.
    static void Install(Corvane::GUI::GUIManagerBase& manager);
};

// Registers every family below (templates and handlers); safe to call more than once.
void RegisterGameScreens();

// The families, each in its own folder of game/GUI.
void RegisterStartupScreens();    // splash and the loading covers
void RegisterHomeScreens();       // home, result and reward
void RegisterFailurePopups();     // out of moves, pedestrian hit
void RegisterPausePopups();       // pause, settings, message, version
void RegisterSmallPopups();       // booster, shop, tutorial, hint, ticket, daily reward, banner
void RegisterDeveloperScreens();  // the hidden developer screen
void RegisterAdScreens();         // the demo ad network's full-screen ad and banner strip
// The in-level interface is no GUI of the manager: its template "GUI/GameplayUI" is
// instantiated once by the session's set-up and holds GameplayUIManager.
void RegisterInLevelInterface();
inline constexpr const char* kGameplayUITemplate = "GUI/GameplayUI";
