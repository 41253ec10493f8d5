// The developer screen: template and handler.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/DevTool/DevToolScreenHandler.h"
#include "game/GUI/DevTool/DevToolTemplates.h"
#include "game/GUI/GameScreens.h"

using Corvane::GUI::GUIName;

// Registers the developer screen's template, then ties its GUI identifier to that template and to
// a factory, which adds the handler component to the host once GameScreens::Install calls it.
void RegisterDeveloperScreens() {
    RegisterDevToolScreenPrefab();
    GameScreens::Register(GUIName::GUI_DevToolScreenHandler, kDevToolScreenTemplate,
                          [](Engine::GameObject& host) -> Corvane::GUI::GUIHandlerBase& {
                              return host.AddComponent<DevToolScreenHandler>();
                          });
}
