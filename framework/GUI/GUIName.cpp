// Names of the screen and popup identifiers.
#include "framework/GUI/GUIName.h"

namespace Corvane::GUI {

// Looks an identifier's name up in a constant table whose entry order is the identifier numbering.
// The null entries hold the unassigned places 8 and 19; without the first, Name(9) would no longer
// give "GUI_OutOfTimeHandler".
const char* GUIName::Name(int id) {
    static constexpr const char* kNames[Count] = {
        "GUI_DevToolScreenHandler",
        "GUI_LoadingScreenHandler",
        "GUI_LoadingAdsScreenHandler",
        "GUI_SplashScreenHandler",
        "GUI_HomeScreenHandler",
        "GUI_ResultScreenHandler",
        "GUI_SettingPopupHandler",
        "GUI_HintPopupHandler",
        nullptr,
        "GUI_OutOfTimeHandler",
        "GUI_MoreMagicTicketPopupHandler",
        "GUI_PausePopupHandler",
        "GUI_DailyRewardPopupHandler",
        "GUI_BGBannerAdsHandler",
        "GUI_VersionDifferentPopupHandler",
        "GUI_MessagePopupHandler",
        "GUI_OutOfMovePopupHandler",
        "GUI_RewardScreenHandler",
        "GUI_ShopPopupHandler",
        nullptr,
        "GUI_HitPerdestrianScreenHandler",
        "GUI_PopupBoosterHandler",
        "GUI_TutorialPopupHandler",
        "GUI_LoadingScreenVer2Handler",
        "GUI_DemoAdScreenHandler",
    };
    // Both -1 and 25 fall outside the range and give null, as 8 does, so callers must test before
    // building a string.
    return id >= 0 && id < Count ? kNames[id] : nullptr;
}

}  // namespace Corvane::GUI
