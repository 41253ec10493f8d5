// The booster popup: a hint or helicopter booster for a rewarded video or for coins; the
// caller's callbacks apply it (and take the coins).
#pragma once

#include <optional>

#include "framework/GUI/GUIBase.h"
#include "game/Painters/TargetClickable.h"

namespace Engine {
class Text;
class VisualStateSwitcher;
}  // namespace Engine

class PopupBooster : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(PopupBooster)
public:
    using Data = PopupBoosterData;
    static constexpr const char* kAdPlacement = "booster_ads";
    static constexpr int kStateHint = 0;
    static constexpr int kStateHelicopter = 1;
    static constexpr int kStateCanPay = 0;
    static constexpr int kStateTooPoor = 1;

    Engine::VisualStateSwitcher* stateBooster = nullptr;
    Engine::VisualStateSwitcher* stateMoney = nullptr;
    Engine::Text* txtMoney = nullptr;
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void SetDefault();
    void OnClickAds();
    void OnClickMoney();
    void OnClickClose();

private:
    // Hides first, so the callback runs with the popup already leaving.
    void HideThen(const std::function<void()>& callback);
};
