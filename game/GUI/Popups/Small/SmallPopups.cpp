// The booster, shop, tutorial, hint, ticket, daily reward and banner popups: templates and
// handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

using Corvane::GUI::GUIName;

// Registers the seven templates first, then ties each popup's handler name to its template name. A
// popup is opened and hidden by the handler name, while the template name says which view it uses,
// so a new popup needs an entry in both halves. Five of them take the pop-in animation; the last
// two are registered without it.
void RegisterSmallPopups() {
    RegisterPopupBoosterPrefab();
    RegisterShopPopupPrefab();
    RegisterTutorialPopupPrefab();
    RegisterHintPopupPrefab();
    RegisterMoreMagicTicketPopupPrefab();
    RegisterDailyRewardPopupPrefab();
    RegisterBGBannerAdsPrefab();
    GameScreens::Register(GUIName::GUI_PopupBoosterHandler, kPopupBoosterTemplate,
                          GameScreens::PoppingIn());
    GameScreens::Register(GUIName::GUI_ShopPopupHandler, kShopPopupTemplate,
                          GameScreens::PoppingIn());
    GameScreens::Register(GUIName::GUI_TutorialPopupHandler, kTutorialPopupTemplate,
                          GameScreens::PoppingIn());
    // HintPopup passes this same handler name to HideGUI when it closes, as the ticket popup does
    // with its own, so the names must stay in step.
    GameScreens::Register(GUIName::GUI_HintPopupHandler, kHintPopupTemplate,
                          GameScreens::PoppingIn());
    GameScreens::Register(GUIName::GUI_MoreMagicTicketPopupHandler, kMoreMagicTicketPopupTemplate,
                          GameScreens::PoppingIn());
    // The reward's own entrance is the show; the banner strip just appears.
    GameScreens::Register(GUIName::GUI_DailyRewardPopupHandler, kDailyRewardPopupTemplate);
    GameScreens::Register(GUIName::GUI_BGBannerAdsHandler, kBGBannerAdsTemplate);
}
