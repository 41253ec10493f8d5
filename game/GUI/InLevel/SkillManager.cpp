// Booster bar: the two buttons' actions and what a booster does to the board.
#include "game/GUI/InLevel/SkillManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/InLevel/BoosterBarHost.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/TargetClickable.h"
#include "game/UserData/ItemInStorage.h"
#include "game/UserData/UserDataService.h"

using Corvane::Message;
using Corvane::MessageBus;
using Corvane::MessageBusType;

namespace {

// Runs the booster bar: a press either spends one held booster or opens a popup whose ad and coin
// callbacks apply the booster later. Hint and helicopter share Spend, which gets the apply method
// and the log function as pointers, so both follow the same order of payment, effect and log
// entry. The record, the board and the host interface are looked up again at each use, because
// each of them may be absent.
UserDataService* User() {
    return UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
}

void LogHintUse(bool isByAds, bool isByMoney) {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance())
        analytics->UseHint(isByAds, isByMoney);
}

void LogHelicopterUse(bool isByAds, bool isByMoney) {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance())
        analytics->UseHelicopter(isByAds, isByMoney);
}

// Null without a gameplay manager, so callers test the result before using it.
PuzzleCarManager* CurrentBoard() {
    return GameplayManager::HasInstance() ? GameplayManager::Instance()->Puzzle : nullptr;
}

void ShowButton(ItemInStorage* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

bool SkillManager::IsUseHint() const {
    const BoosterBarHost* host = BoosterBarHost::Current();
    return host && host->IsHintShown();
}

void SkillManager::Init() {
    UserDataService* user = User();
    // Without a player record both buttons are hidden, since nothing can be shown to be unlocked.
    ShowButton(btnHint, user && user->IsUnlockBoosterHint());
    ShowButton(btnHelicopter, user && user->IsUnlockBoosterHelicopter());
    MessageBus::Annouce(Message(MessageBusType::RefreshItemStorage));
    // At once too: a map just granted boosters, and the bus may deliver a frame later (or not
    // at all when it was never started).
    for (ItemInStorage* button : {btnHint, btnHelicopter}) {
        if (button && button->gameObject().ActiveInHierarchy()) button->Refresh();
    }
    if (BoosterBarHost* host = BoosterBarHost::Current()) host->SetHintShown(false);
    isUseHelicopter = false;
}

void SkillManager::OnClickUseHint() {
    PuzzleCarManager* board = CurrentBoard();
    // This test comes before Spend because Spend takes a held hint from the stock as soon as it
    // finds one.
    if (board && board->IsCarStuck()) {
        if (BoosterBarHost* host = BoosterBarHost::Current()) host->ShowStuckMessage();
        return;
    }
    Spend(ItemID::BoosterHint, btnHint, &SkillManager::UseHint, &LogHintUse);
}

void SkillManager::OnClickUseHelicopter() {
    Spend(ItemID::BoosterHelicopter, btnHelicopter, &SkillManager::UseHelicopter,
          &LogHelicopterUse);
}

// With two boosters held, one is taken, the effect runs at once and no popup opens. With none
// held, the stock is left alone and the effect waits for one of the popup's callbacks.
void SkillManager::Spend(ItemID item, ItemInStorage* button, void (SkillManager::*apply)(),
                         void (*logUse)(bool, bool)) {
    UserDataService* user = User();
    if (!user) {
        Engine::Log::Error("SkillManager: no player record; the booster is not used");
        return;
    }
    if (user->CountItemsInStorage(item) >= 1) {
        user->UseItemsInStorage(item, 1);
        (this->*apply)();
        logUse(false, false);
        return;
    }
    if (!button) Engine::Log::Error("SkillManager: the booster button has no price; offering at 0");
    const std::int32_t price = button ? button->moneyUseForItem : 0;
    PopupBoosterData data;
    data.isHint = item == ItemID::BoosterHint;
    data.isHelicopter = item == ItemID::BoosterHelicopter;
    data.moneyCount = price;
    // Having exactly the price is enough: 100 coins cover a price of 100. The answer is fixed when
    // the popup opens, while the coins are deducted only in OnCompleteMoney.
    data.isEnoughMoney = user->Record()->CurrentCoin >= price;
    // The bar lives as long as the interface, which outlives any popup over it.
    data.OnCompleteAds = [this, apply, logUse] {
        (this->*apply)();
        logUse(true, false);
    };
    // The price is captured by value, so the amount deducted is the one the popup was given, even
    // if the button's price changes meanwhile. The record is fetched again because this runs later
    // than the press.
    data.OnCompleteMoney = [this, apply, logUse, price] {
        if (UserDataService* payer = User()) payer->MinusCoin(price);
        // Announced after the deduction, so a listener that reads the balance finds the reduced
        // amount.
        MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance));
        (this->*apply)();
        logUse(false, true);
    };
    // Nothing has been paid at this point, so a popup that fails to open costs the player nothing
    // and no booster is applied.
    auto* gui = Corvane::GUI::GUIManagerBase::Instance();
    if (!gui || !gui->ShowGUI(Corvane::GUI::GUIName::GUI_PopupBoosterHandler, {data}))
        Engine::Log::Error("SkillManager: the booster popup could not be shown");
}

void SkillManager::UseHint() {
    LockAllButtonSkill();
    if (PuzzleCarManager* board = CurrentBoard()) board->OnCheckPathTileCar();
    if (BoosterBarHost* host = BoosterBarHost::Current()) host->SetHintShown(true);
}

void SkillManager::UseHelicopter() {
    LockAllButtonSkill();
    if (PuzzleCarManager* board = CurrentBoard()) {
        // The board runs the arrival, so it stops with the board.
        board->StartCoroutine(board->OnSpawnHelicopter());
    }
}

void SkillManager::LockAllButtonSkill() {
    // The entries are found by searching under the bar instead of through the two button fields,
    // so using one booster locks the other as well. An entry without a state switcher is passed
    // over.
    for (ItemInStorage* item : gameObject().GetComponentsInChildren<ItemInStorage>(true)) {
        if (item->vsItemState) item->vsItemState->SetState(kStateLocked);
    }
}

// After a clone the fields still point at the source's buttons; the map replaces them with the
// clone's own. A new pointer field to an object inside the prefab needs a line here too.
void SkillManager::RemapReferences(const Engine::CloneMap& map) {
    btnHint = map.Remap(btnHint);
    btnHelicopter = map.Remap(btnHelicopter);
}
