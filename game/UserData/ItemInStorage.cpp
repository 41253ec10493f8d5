// Inventory display of one item.
#include "game/UserData/ItemInStorage.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/UserData/UserDataService.h"

using Corvane::MessageBus;
using Corvane::MessageBusType;

// Keeps one item's display in step with the inventory. While enabled it listens for the refresh
// message, and each refresh reads the count from the user service, writes the number and picks a
// look. OnEnable also refreshes at once, since changes made while it was disabled were not heard.
void ItemInStorage::OnEnable() {
    subscription_ = 0;  // a copied id belongs to the original
    if (MessageBus* bus = MessageBus::Instance()) {
        subscription_ = bus->Subscribe(MessageBusType::RefreshItemStorage,
                                       [this](const Corvane::Message&) { Refresh(); });
    }
    Refresh();
}

void ItemInStorage::OnDisable() {
    // The bus may already be gone when the game shuts down.
    if (subscription_ != 0 && MessageBus::HasInstance()) {
        MessageBus::Instance()->Unsubscribe(MessageBusType::RefreshItemStorage, subscription_);
    }
    subscription_ = 0;
}

void ItemInStorage::Refresh() {
    if (!UserDataService::HasInstance()) return;
    UserDataService& user = *UserDataService::Instance();
    if (!user.IsInited()) return;
    const std::int32_t count = user.CountItemsInStorage(static_cast<ItemID>(id));
    if (itemCount) itemCount->text = std::to_string(count);
    // Coins show only a number; the looks below are for boosters.
    if (id == static_cast<int>(ItemID::Money)) return;
    // With none held and a price of 50, a balance of 50 shows the item for sale and 49 shows it
    // too dear. A negative count leaves the look as it was.
    if (count > 0) {
        SetState(kStateHeld);
    } else if (count == 0 && user.Record()->CurrentCoin >= moneyUseForItem) {
        SetState(kStateForSale);
        if (moneyTxt) moneyTxt->text = std::to_string(moneyUseForItem);
    } else if (count == 0) {
        SetState(kStateTooDear);
    }
}

void ItemInStorage::SetState(int state) {
    if (!vsItemState) {
        Engine::Log::Error("ItemInStorage of item " + std::to_string(id) +
                           " has no visual-state switcher");
        return;
    }
    vsItemState->SetState(state);
}

// After cloning, the pointers still name the original's objects until they are mapped to the
// copy's.
void ItemInStorage::RemapReferences(const Engine::CloneMap& map) {
    vsItemState = map.Remap(vsItemState);
    itemCount = map.Remap(itemCount);
    moneyTxt = map.Remap(moneyTxt);
    moneyPos = map.Remap(moneyPos);
}
