// The home screen: the level path around the player's level, the coin counter, settings, shop
// and the play button.
#pragma once

#include <optional>
#include <vector>

#include "framework/GUI/GUIBase.h"

class GUILevelItem;

class HomeScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(HomeScreen)
public:
    struct Data {
        int ForceOpenTab = 0;  // no caller fills it
    };

    std::vector<GUILevelItem*> ListItems;       // the path, first marker first
    Engine::GameObject* coinTarget = nullptr;   // where rewards fly to: the counter's coin
    Engine::GameObject* dailySolved = nullptr;  // the daily button's mark, shown once solved
    std::optional<Data> data;

    // Banner above the remote level, the level path, audio, then the base show; then the daily
    // puzzle's reward popup when a win waits for it.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;

    void OnClickSetting();
    void OnBtnClickPlayGame();  // through the loading cover into HideAndPlay
    void HideAndPlay();
    void OnClickShop();
    // Through the loading cover into today's daily puzzle.
    void OnClickDaily();
    Engine::GameObject* CoinTarget() const { return coinTarget; }
    // The daily button's mark follows whether today's puzzle is solved.
    void RefreshDaily();
    void ShowDailyReward();

    // LevelID of marker index for the player's level: the first marker is the last passed level
    // from level 2 on.
    static int MarkerLevel(int playerLevel, int index);
};
