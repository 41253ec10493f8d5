// The reward screen after a completed level with boosters: a chest drops in, opens and
// reveals the items; claim puts them in the inventory and starts the next level.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/GUI/GUIBase.h"
#include "game/Scriptables/LevelMapConfig.h"

namespace Engine {
class Button;
class HorizontalLayoutGroup;
class Text;
}  // namespace Engine

class ItemReward;

class RewardScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(RewardScreen)
public:
    struct Data {
        std::optional<LevelMapConfig> Map;  // the completed level's last map
        int carPassLevel = 0;
        std::function<void()> OnComplete;
    };

    static constexpr int kFlyingCoins = 20;
    static constexpr float kRowSpacingClosed = -55.0f;
    static constexpr float kRowSpacingOpen = 120.0f;
    static constexpr float kChestStartY = 1355.0f;
    static constexpr float kChestRestY = -353.0f;
    static constexpr const char* kTweenId = "RewardScreen";

    std::optional<LevelMapConfig> asset;
    Engine::GameObject* vsReward = nullptr;
    Engine::GameObject* chestAnim = nullptr;  // carries RewardEvent and the animation player
    Engine::Button* btnOpen = nullptr;
    Engine::Button* btnClaim = nullptr;
    Engine::HorizontalLayoutGroup* itemRewardParent = nullptr;
    std::vector<ItemReward*> listItemReward;
    std::vector<Engine::GameObject*> listPosItem;  // one slot per shown item
    Engine::GameObject* posRewardInChest = nullptr;
    Engine::GameObject* targetPosReward = nullptr;
    int carCount = 0;
    int moneyCount = 0;
    Engine::Text* carCountText = nullptr;
    Engine::Text* moneyCountText = nullptr;
    std::vector<Engine::GameObject*> listMoneyTrasform;  // the coins of the coin flight
    bool isAnimating = false;
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnEndHidding() override;

    void SetDefault();
    void OnClickOpenChest();
    void OnClickClaim();
    void OnClickNext();
    void CountCar();
    void CountMoney();
    void CheckItemReward();
    void PlaceRowInChest();  // the item row at the point inside the chest

    // Items revealed by the last CheckItemReward.
    int ShownItems() const { return shownItems_; }

private:
    void FlyCoins();
    void EndCoinFlight();  // after the last coin: the open button, or on to OnComplete
    bool HasBoosters() const;

    int shownItems_ = 0;
};
