// The booster shop's refresh and close.
#include "game/GUI/Popups/Small/ShopPopup.h"

#include "game/GUI/Popups/Small/PopupSound.h"
#include "game/GUI/Popups/Small/UIShopItem.h"

// Hooks the items up on show so that a purchase in one refreshes the coin packs, since the coins
// spent may put others out of reach.
bool ShopPopup::Show(Corvane::GUI::GUIParams parameter) {
    for (UIShopItem* item : listItemMoney) {
        if (item) item->onPurchased = [this] { Refresh(); };
    }
    Refresh();
    return GUIBase::Show(std::move(parameter));
}

void ShopPopup::Refresh() {
    for (UIShopItem* item : listItemMoney) {
        // Items with isPackMoney off keep their current state.
        if (item && item->isPackMoney) item->Refresh();
    }
}

void ShopPopup::OnClickClose() {
    PlayButtonSound();
    Hide();
}
