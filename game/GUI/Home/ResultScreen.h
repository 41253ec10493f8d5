// The end-of-map screen: the won look (next map, or the level's coins with claim and double
// claim) and the lost look (retry the map, restart the level).
#pragma once

#include <optional>

#include "framework/GUI/GUIBase.h"
#include "game/Managers/GameplayManager.h"

namespace Engine {
class Button;
class Text;
class VisualStateSwitcher;
}  // namespace Engine

class ResultScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(ResultScreen)
public:
    using Data = ResultScreenData;  // built by GameplayManager.ShowResultScreen

    // Headline states.
    static constexpr int kWon = 0, kWonByRescue = 1, kLost = 2, kLostToFire = 3;
    static constexpr const char* kTweenId = "ResultScreen";  // every tween of this screen

    Engine::VisualStateSwitcher* state = nullptr;
    Engine::Text* titleWin = nullptr;
    Engine::GameObject* moneyGroup = nullptr;
    Engine::Text* moneyText = nullptr;
    Engine::GameObject* moneyItem = nullptr;
    Engine::Button* btnNext = nullptr;
    Engine::GameObject* groupBtnClaim = nullptr;
    Engine::VisualStateSwitcher* btnRechalengeState = nullptr;  // 0 free, 1 with an ad mark
    bool isAdsForRechanlenge = false;
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void RefreshUI();

    void OnClickNext();
    void OnClickClaim();
    void OnClickClaimX2();
    void OnClickReChallenge();
    void OnClickReStart();
    void OnClickPlayX2();
    void OnClickDelayUI();

    // Whether the level's coins were taken (once or doubled): no claim is offered any more.
    bool IsClaimed() const { return claimed_; }

private:
    void CountCoins(int from, int to);
    void SetNextButton(bool shown);
    void NextStep();  // OnClickNext without the press feedback
    void GoOn();      // through the loading cover into the next load
    void Restart();
    std::string GuiName() const;

    bool claimed_ = false;
};
