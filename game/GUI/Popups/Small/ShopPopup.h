// The booster shop: coin packs of hint and helicopter boosters, opened from the home screen.
#pragma once

#include <vector>

#include "framework/GUI/GUIBase.h"

class UIShopItem;

class ShopPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(ShopPopup)
public:
    std::vector<UIShopItem*> listItemMoney;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // Every coin pack shows whether the player can pay it now.
    void Refresh();
    void OnClickClose();
};
