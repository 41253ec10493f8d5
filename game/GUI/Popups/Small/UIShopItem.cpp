// A coin pack: the purchase with coins, its analytics event and the shop's refresh after it.
#include "game/GUI/Popups/Small/UIShopItem.h"

#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/Popups/Small/PopupSound.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/UserDataService.h"

namespace {

// Sells a pack for coins: a tap checks the balance, takes the price, announces the change, adds
// the boosters, logs the sale and, after a short wait, calls onPurchased. Refresh and the purchase
// both compare PlayerCoins with priceMoney, so look and outcome follow one rule; without a user
// record the balance counts as 0.
std::int32_t PlayerCoins() {
    UserDataService* user = UserDataService::Instance();
    return user && user->Record() ? user->Record()->CurrentCoin : 0;
}

}  // namespace

void UIShopItem::Refresh() {
    // The price itself is enough: at a price of 100, 100 coins is affordable and 99 is not.
    if (state) state->SetState(PlayerCoins() < priceMoney ? kStateTooExpensive : kStateAffordable);
}

void UIShopItem::OnClickBuyPackMoney() {
    UserDataService* user = UserDataService::Instance();
    // Checked against the current coins, because the shown state lags a purchase by kRefreshDelay.
    if (!user || !user->Record() || PlayerCoins() < priceMoney) return;
    PlayButtonSound();
    user->MinusCoin(priceMoney);
    // Sent after the coins are taken, so listeners that read the balance do not get the old one.
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
    if (hintAdd > 0) user->AddItemsToStorage(ItemID::BoosterHint, hintAdd);
    if (heliAdd > 0) user->AddItemsToStorage(ItemID::BoosterHelicopter, heliAdd);
    LogPurchase(productId);
    StartCoroutine(IRefreshShop());
}

Engine::Routine UIShopItem::IRefreshShop() {
    co_await Engine::WaitForSeconds(kRefreshDelay);
    if (onPurchased) onPurchased();
}

void UIShopItem::LogPurchase(const std::string& productId) {
    auto* analytics = Corvane::Services::AnalyticService::Instance();
    if (!analytics) return;
    if (productId == "fastpack")
        analytics->BuyPackByMoney();
    else if (productId == "hintpack")
        analytics->BuyPackHintByMoney();
    else if (productId == "helipack")
        analytics->BuyPackHelicopterByMoney();
}
