// The ad family: the demo ad network's full-screen view and banner strip, and the presenter
// that lets the network show them.
#include <memory>

#include "framework/GUI/GUIName.h"
#include "framework/Services/Ads/Demo/DemoAdPresenter.h"
#include "game/GUI/Ads/AdTemplates.h"
#include "game/GUI/Ads/GameAdPresenter.h"
#include "game/GUI/GameScreens.h"

void RegisterAdScreens() {
    RegisterDemoAdScreenPrefab();
    GameScreens::Register(Corvane::GUI::GUIName::GUI_DemoAdScreenHandler, kDemoAdScreenTemplate);
    Corvane::Services::DemoAdPresenter::Install(std::make_shared<GameAdPresenter>());
}
