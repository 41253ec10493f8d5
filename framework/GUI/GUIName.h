// The screen and popup identifiers; a GUI's identifier is its handler's place in the manager's
// list, so the numbers are fixed.
#pragma once

namespace Corvane::GUI {

struct GUIName {
    static constexpr int GUI_DevToolScreenHandler = 0;
    static constexpr int GUI_LoadingScreenHandler = 1;
    static constexpr int GUI_LoadingAdsScreenHandler = 2;
    static constexpr int GUI_SplashScreenHandler = 3;
    static constexpr int GUI_HomeScreenHandler = 4;
    static constexpr int GUI_ResultScreenHandler = 5;
    static constexpr int GUI_SettingPopupHandler = 6;
    static constexpr int GUI_HintPopupHandler = 7;
    static constexpr int GUI_OutOfTimeHandler = 9;
    static constexpr int GUI_MoreMagicTicketPopupHandler = 10;
    static constexpr int GUI_PausePopupHandler = 11;
    static constexpr int GUI_DailyRewardPopupHandler = 12;
    static constexpr int GUI_BGBannerAdsHandler = 13;
    static constexpr int GUI_VersionDifferentPopupHandler = 14;
    static constexpr int GUI_MessagePopupHandler = 15;
    static constexpr int GUI_OutOfMovePopupHandler = 16;
    static constexpr int GUI_RewardScreenHandler = 17;
    static constexpr int GUI_ShopPopupHandler = 18;
    static constexpr int GUI_HitPerdestrianScreenHandler = 20;
    static constexpr int GUI_PopupBoosterHandler = 21;
    static constexpr int GUI_TutorialPopupHandler = 22;
    static constexpr int GUI_LoadingScreenVer2Handler = 23;
    static constexpr int GUI_DemoAdScreenHandler = 24;  // the demo ad network's full-screen ad

    static constexpr int Count = 25;  // 8 and 19 are not assigned

    // The identifier's name ("GUI_HomeScreenHandler"), or null for an unassigned number.
    static const char* Name(int id);
};

}  // namespace Corvane::GUI
