// The ad family: the demo ad network's full-screen view and banner strip, and the presenter
// that lets the network show them.
#include <memory>

#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"
#include "framework/Services/Ads/Demo/DemoAdPresenter.h"
#include "game/GUI/Ads/AdTemplates.h"
#include "game/GUI/Ads/GameAdPresenter.h"
#include "game/GUI/GameScreens.h"

void RegisterAdScreens() {
    RegisterDemoAdScreenPrefab();
    // Only the ad closes its view: a flow that closes every screen under it must not end an
    // ad that would then never report its close.
    GameScreens::Register(Corvane::GUI::GUIName::GUI_DemoAdScreenHandler, kDemoAdScreenTemplate,
                          [](Engine::GameObject& host) -> Corvane::GUI::GUIHandlerBase& {
                              auto& handler = host.AddComponent<Corvane::GUI::ScreenHandler>();
                              handler.closedByOwner = true;
                              return handler;
                          });
    Corvane::Services::DemoAdPresenter::Install(std::make_shared<GameAdPresenter>());
}
