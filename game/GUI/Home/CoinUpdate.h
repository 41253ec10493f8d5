// The coin counter: shows the balance when it appears and counts up when coins are credited.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class Text;
}

namespace Corvane {
struct Message;
}

class CoinUpdate : public Engine::Component {
    UNJAM_COMPONENT(CoinUpdate)
public:
    static constexpr float kCountSeconds = 2.0f;

    CoinUpdate() = default;
    CoinUpdate(const CoinUpdate& other)
        : Component(other), CoinText(other.CoinText), coinPos(other.coinPos) {}

    Engine::Text* CoinText = nullptr;
    Engine::GameObject* coinPos = nullptr;  // where flying coins aim

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdateCoinBalance(const Corvane::Message& msg);
    // Nothing until the player record is loaded. With isAnim: counts from the balance before
    // the last credit to the balance.
    void UpdateCoinText(bool isAnim);
    void OnClickPlus() {}

private:
    int subscription_ = 0;
};
