// The booster bar of the in-level interface: the hint and helicopter buttons, what they cost,
// and applying a booster to the current board.
#pragma once

#include "engine/Core/Component.h"
#include "game/UserData/ItemID.h"

class ItemInStorage;
struct PopupBoosterData;

class SkillManager : public Engine::Component {
    UNJAM_COMPONENT(SkillManager)
public:
    ItemInStorage* btnHint = nullptr;        // carries the hint's coin price
    ItemInStorage* btnHelicopter = nullptr;  // carries the helicopter's coin price
    bool isUseHelicopter = false;
    // The hint flag itself lives on the interface the bar sits in, where the board clears it.
    bool IsUseHint() const;

    // Every map load: buttons of unlocked boosters only, counts refreshed, flags cleared.
    void Init();
    // A stuck board gets the stuck message instead (nothing spent); otherwise one held hint,
    // else the booster popup.
    void OnClickUseHint();
    // As the hint, without the stuck test: a helicopter can always clear a car.
    void OnClickUseHelicopter();
    void UseHint();
    void UseHelicopter();
    // Every booster entry under the bar shows its locked look until the next refresh.
    void LockAllButtonSkill();

    static constexpr int kStateLocked = 2;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // One held booster is spent, else the popup offers an ad or coins; apply runs either way.
    void Spend(ItemID item, ItemInStorage* button, void (SkillManager::*apply)(),
               void (*logUse)(bool isByAds, bool isByMoney));
};
