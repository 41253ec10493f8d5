// The booster popup's look per booster and price, and its ad, coin and close buttons.
#include "game/GUI/Popups/Small/PopupBooster.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/Services/Ads/AdsManager.h"
#include "game/GUI/Home/ScreenFlow.h"

using Corvane::GUI::GUIParams;

bool PopupBooster::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0]))
            data = *given;
        else
            Engine::Log::Error(
                "PopupBooster: shown without a PopupBoosterData; nothing is offered");
    }
    SetDefault();
    return GUIBase::Show(std::move(parameter));
}

void PopupBooster::SetDefault() {
    if (!data) return;
    if (stateBooster) stateBooster->SetState(data->isHint ? kStateHint : kStateHelicopter);
    if (txtMoney) txtMoney->text = std::to_string(data->moneyCount);
    if (stateMoney) stateMoney->SetState(data->isEnoughMoney ? kStateCanPay : kStateTooPoor);
}

void PopupBooster::HideThen(const std::function<void()>& callback) {
    std::function<void()> run = callback;  // the data may change once hidden
    Hide();
    if (run) run();
}

void PopupBooster::OnClickAds() {
    ScreenFlow::PressFeedback();
    auto* ads = Corvane::Services::AdsManager::Instance();
    if (!ads) {
        Engine::Log::Error("PopupBooster: no ads manager; the booster stays on offer");
        return;
    }
    ads->ShowRewardVideoAds(
        [this](bool isSuccess, const std::string& /*error*/) {
            // A video that ends after the popup was closed gives nothing.
            if (!isSuccess || !data) return;
            std::function<void()> onAds = data->OnCompleteAds;
            data.reset();  // one reward per offer
            HideThen(onAds);
        },
        kAdPlacement);
}

void PopupBooster::OnClickMoney() {
    ScreenFlow::PressFeedback();
    if (!data || !data->isEnoughMoney) return;
    std::function<void()> onMoney = data->OnCompleteMoney;
    data.reset();
    HideThen(onMoney);
}

void PopupBooster::OnClickClose() {
    ScreenFlow::PressFeedback();
    data.reset();  // closed: a video still running rewards nothing
    Hide();
}
