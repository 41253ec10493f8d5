// The booster, shop, tutorial, hint, ticket, daily reward and banner popups: templates and
// handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIName;

namespace {

GUIHandlerBase& PoppingHandler(Engine::GameObject& host) {
    auto& handler = host.AddComponent<Corvane::GUI::ScreenHandler>();
    Corvane::GUI::GUIAnimPresets::PopupZoom(handler);
    return handler;
}

}  // namespace

void RegisterSmallPopups() {
    RegisterPopupBoosterPrefab();
    RegisterShopPopupPrefab();
    RegisterTutorialPopupPrefab();
    RegisterHintPopupPrefab();
    RegisterMoreMagicTicketPopupPrefab();
    RegisterDailyRewardPopupPrefab();
    RegisterBGBannerAdsPrefab();
    GameScreens::Register(GUIName::GUI_PopupBoosterHandler, kPopupBoosterTemplate, PoppingHandler);
    GameScreens::Register(GUIName::GUI_ShopPopupHandler, kShopPopupTemplate, PoppingHandler);
    GameScreens::Register(GUIName::GUI_TutorialPopupHandler, kTutorialPopupTemplate,
                          PoppingHandler);
    GameScreens::Register(GUIName::GUI_HintPopupHandler, kHintPopupTemplate, PoppingHandler);
    GameScreens::Register(GUIName::GUI_MoreMagicTicketPopupHandler, kMoreMagicTicketPopupTemplate,
                          PoppingHandler);
    // The reward's own entrance is the show; the banner strip just appears.
    GameScreens::Register(GUIName::GUI_DailyRewardPopupHandler, kDailyRewardPopupTemplate);
    GameScreens::Register(GUIName::GUI_BGBannerAdsHandler, kBGBannerAdsTemplate);
}
