// Shows how many of one item the player holds and, for a booster that has run out, whether
// it can be bought; refreshed by the message bus while active.
#pragma once

#include <cstdint>

#include "engine/Core/Component.h"

namespace Engine {
class Text;
class Transform;
class VisualStateSwitcher;
}  // namespace Engine

class ItemInStorage : public Engine::Component {
    UNJAM_COMPONENT(ItemInStorage)
public:
    // Looks of a booster entry, as prepared in the screen layout.
    static constexpr int kStateHeld = 0;
    static constexpr int kStateTooDear = 1;
    static constexpr int kStateForSale = 3;

    int id = 0;  // an ItemID
    Engine::VisualStateSwitcher* vsItemState = nullptr;
    Engine::Text* itemCount = nullptr;  // optional
    std::int32_t moneyUseForItem = 0;   // coin price of one item
    Engine::Text* moneyTxt = nullptr;
    Engine::Transform* moneyPos = nullptr;

    // Nothing until the player record is loaded.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void SetState(int state);

    int subscription_ = 0;  // message bus id while enabled, else 0
};
