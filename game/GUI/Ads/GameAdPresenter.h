// Puts the demo ad network's ads on the game's screen: the full-screen ad view through the
// screen manager and the banner strip at the bottom.
#pragma once

#include <memory>

#include "framework/Services/Ads/Demo/DemoAdPresenter.h"

class GameAdPresenter : public Corvane::Services::DemoAdPresenter {
public:
    bool ShowAd(std::shared_ptr<Corvane::Services::DemoAdSession> session) override;
    void HideAd(const Corvane::Services::DemoAdSession& session) override;
    bool ShowBanner() override;
    void HideBanner() override;
};
