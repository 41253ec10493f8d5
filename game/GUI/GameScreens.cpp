// The registry of GUI handlers and templates, and its installation on the screen manager.
#include "game/GUI/GameScreens.h"

#include <map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIName;

namespace {

// Keeps a table from GUI identifier to view template and handler factory, which Register fills and
// Install turns into handler components on the manager's object. Registering creates no component,
// so the screen families must register before Install runs; an entry added later reaches the
// manager only through another Install.
struct Entry {
    std::string templateName;
    GameScreens::HandlerFactory handler;
};

std::map<int, Entry>& Entries() {
    // Created on the first call, so the table exists however early a family registers.
    static std::map<int, Entry> entries;
    return entries;
}

}  // namespace

void GameScreens::Register(int guiId, std::string templateName, HandlerFactory handler) {
    // Identifiers without a name are kept out here because Install uses the identifier as an index
    // into a list of GUIName::Count slots and takes the handler's name from the same lookup.
    if (!GUIName::Name(guiId)) {
        Engine::Log::Error("GameScreens: " + std::to_string(guiId) + " is not a GUI identifier");
        return;
    }
    Entries()[guiId] = Entry{std::move(templateName), std::move(handler)};
}

void GameScreens::Clear() {
    Entries().clear();
}

void GameScreens::Install(Corvane::GUI::GUIManagerBase& manager) {
    std::vector<GUIHandlerBase*> handlers(GUIName::Count, nullptr);
    Engine::GameObject& host = manager.gameObject();
    for (auto& [id, entry] : Entries()) {
        GUIHandlerBase& handler =
            entry.handler ? entry.handler(host) : host.AddComponent<Corvane::GUI::ScreenHandler>();
        handler.guiPrefabObj = entry.templateName;
        handler.guiName = GUIName::Name(id);
        handlers[static_cast<size_t>(id)] = &handler;
    }
    manager.SetHandlers(handlers);
}

void RegisterGameScreens() {
    RegisterStartupScreens();
    RegisterHomeScreens();
    RegisterFailurePopups();
    RegisterPausePopups();
    RegisterSmallPopups();
    RegisterDeveloperScreens();
    RegisterAdScreens();
    RegisterInLevelInterface();
}
