// The daily reward popup: the reward pops in over a darkened backdrop and, on a tap, flies
// back to the object it came from; crediting it is the caller's business (OnClaimed tells it
// the reward has landed).
#pragma once

#include <functional>
#include <optional>

#include "framework/GUI/GUIBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class DailyRewardPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(DailyRewardPopup)
public:
    struct Data {
        Engine::GameObject* OriginObj = nullptr;  // where the reward flies back to
        int Amount = 0;                           // shown on the reward when above 0
        std::function<void()> OnClaimed;          // once the popup starts hiding after a claim
    };
    static constexpr float kBackdropAlpha = 0.7f;
    static constexpr const char* kTweenId = "DailyRewardPopup";

    Engine::GameObject* Reward = nullptr;
    Engine::Image* BG = nullptr;
    Engine::GameObject* TxtTap = nullptr;
    Engine::GameObject* Effect = nullptr;
    Engine::GameObject* GroupDecor = nullptr;
    Engine::Text* TxtAmount = nullptr;
    bool canTap = false;
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnEndShowing() override;
    void OnEndHidding() override;
    void OnClickTapClaim();

private:
    void FlyBack(Engine::GameObject& origin);
    void Claimed();  // hides, then tells the caller
};
