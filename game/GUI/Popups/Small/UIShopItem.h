// One coin pack of the booster shop: its price and the boosters it adds, and its buy button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"

namespace Engine {
class VisualStateSwitcher;
}

class UIShopItem : public Engine::Component {
    UNJAM_COMPONENT(UIShopItem)
public:
    static constexpr int kStateAffordable = 0;
    static constexpr int kStateTooExpensive = 1;
    static constexpr float kRefreshDelay = 0.1f;

    std::string productId;  // "fastpack", "hintpack", "helipack"
    std::int32_t priceMoney = 0;
    std::int32_t hintAdd = 0;
    std::int32_t heliAdd = 0;
    bool isPackMoney = true;
    Engine::VisualStateSwitcher* state = nullptr;  // on the pack's own element
    // Run kRefreshDelay after a purchase; the shop holding the pack sets it to refresh itself.
    std::function<void()> onPurchased;

    // Affordable or too expensive for the player's coins.
    void Refresh();
    void OnClickBuyPackMoney();

private:
    Engine::Routine IRefreshShop();
    static void LogPurchase(const std::string& productId);
};
