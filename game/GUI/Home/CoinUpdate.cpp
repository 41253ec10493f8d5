// The coin counter's display and its message-bus subscription.
#include "game/GUI/Home/CoinUpdate.h"

#include <string>

#include "engine/Tween/Tweens.h"
#include "engine/UI/Text.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/UserData/UserDataService.h"

using Corvane::MessageBus;
using Corvane::MessageBusType;

// Writes the balance at once when the counter appears, then listens for balance messages and
// counts up on each one until it is hidden.
void CoinUpdate::OnEnable() {
    UpdateCoinText(false);
    if (MessageBus* bus = MessageBus::Instance()) {
        subscription_ =
            bus->Subscribe(MessageBusType::UpdateCoinBalance,
                           [this](const Corvane::Message& msg) { OnUpdateCoinBalance(msg); });
    }
}

void CoinUpdate::OnDisable() {
    // Zero stands for no subscription, which is the case if the bus was absent on enable.
    if (subscription_ && MessageBus::HasInstance())
        MessageBus::Instance()->Unsubscribe(MessageBusType::UpdateCoinBalance, subscription_);
    subscription_ = 0;
    if (CoinText) Engine::Tweens::Kill(CoinText, true);
}

void CoinUpdate::OnUpdateCoinBalance(const Corvane::Message& /*msg*/) {
    UpdateCoinText(true);
}

void CoinUpdate::UpdateCoinText(bool isAnim) {
    UserDataService* user = UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
    if (!user || !user->IsInited() || !CoinText) return;
    const int coins = user->Record()->CurrentCoin;
    // A count still running would overwrite the new text, so it is stopped first.
    Engine::Tweens::Kill(CoinText);
    if (!isAnim) {
        CoinText->text = std::to_string(coins);
        return;
    }
    // A balance of 150 after a credit of 50 counts from 100 to 150.
    ScreenFlow::CountText(*CoinText, coins - user->Record()->LastCoinAdd, coins, kCountSeconds,
                          "CoinUpdate");
}
