// The demo ad network: delayed loads with seeded fill, simulated revenue, and the presenter.
#include "framework/Services/Ads/Demo/DemoAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "framework/Services/Ads/Demo/DemoAdPresenter.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Services {

namespace {

// Answers load requests after the configured delay and draws each fill decision and each
// impression's revenue from its own seeded generator. Present builds a session whose close first
// takes the view down and then tells the caller, and it schedules the reward of a rewarded ad. The
// presenter is looked up at each use, not kept. Work left with the scheduler holds weak pointers,
// so a network or session released meanwhile is simply skipped.
constexpr double kRevenueVariation = 0.1;

}  // namespace

// The two generators start from different seeds, so the number of loads does not shift the
// sequence of revenues. Settings are brought into range here once; a fill rate of 1.4 counts as 1
// and a delay of -2 as 0.
DemoAdNetwork::DemoAdNetwork(ServiceSettings::DemoAds settings)
    : settings_(settings), fill_(settings.seed), revenue_(settings.seed + 1u) {
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
    settings_.loadDelaySeconds = std::max(0.0f, settings_.loadDelaySeconds);
    settings_.revenuePerImpression = std::max(0.0, settings_.revenuePerImpression);
}

std::shared_ptr<DemoAdNetwork> DemoAdNetwork::Shared() {
    // Only a weak pointer is static, so this function does not keep the network alive once its
    // holders let go. The local strong pointer carries a new network until the caller has it.
    static std::weak_ptr<DemoAdNetwork> shared;
    std::shared_ptr<DemoAdNetwork> network = shared.lock();
    if (!network) {
        network = std::make_shared<DemoAdNetwork>(ServiceSettings::Get().demoAds);
        shared = network;
    }
    return network;
}

// The generator gives 0 to 4294967295, so the result is at least 0 and below 1; 2147483648 gives
// 0.5.
double DemoAdNetwork::Uniform(std::mt19937& generator) {
    // Spelled out rather than a standard distribution, whose output differs between libraries.
    return static_cast<double>(generator()) / 4294967296.0;
}

void DemoAdNetwork::Load(std::function<void(LoadResult)> done) {
    std::weak_ptr<DemoAdNetwork> self = weak_from_this();
    SdkScheduler::After(settings_.loadDelaySeconds, [self, done = std::move(done)] {
        std::shared_ptr<DemoAdNetwork> network = self.lock();
        if (!network) return;
        // Reachability is read when the delay is over, not when the load was asked for. An offline
        // answer takes no number from the fill sequence.
        if (Engine::Application::InternetReachability() ==
            Engine::NetworkReachability::NotReachable) {
            done(LoadResult::NoNetwork);
            return;
        }
        // The strict comparison makes a rate of 0 fill nothing and a rate of 1 fill every load.
        const bool filled = network->Uniform(network->fill_) < network->settings_.fillRate;
        done(filled ? LoadResult::Filled : LoadResult::NoFill);
    });
}

double DemoAdNetwork::NextRevenue() {
    // Maps 0..1 to -1..1 and scales it: a draw of 0.75 gives +0.05, so a setting of 0.02 pays
    // 0.021.
    const double variation = (Uniform(revenue_) * 2.0 - 1.0) * kRevenueVariation;
    return settings_.revenuePerImpression * (1.0 + variation);
}

std::shared_ptr<DemoAdSession> DemoAdNetwork::Present(DemoAdSession::Kind kind,
                                                      const std::string& adUnitId,
                                                      DemoAdSession::Listener listener) {
    DemoAdPresenter* presenter = DemoAdPresenter::Current();
    if (!presenter) {
        Engine::Log::Warning("Demo ad network: no presenter to show an ad");
        return nullptr;
    }
    // The view goes before the game hears of the close, so the game sees its own screen again.
    DemoAdSession::Listener wrapped;
    wrapped.onReward = std::move(listener.onReward);
    wrapped.onClose = [onClose = std::move(listener.onClose)](const DemoAdSession& closed) {
        // Asks for the presenter again, since another may have been installed while the ad was up.
        if (DemoAdPresenter* current = DemoAdPresenter::Current()) current->HideAd(closed);
        if (onClose) onClose(closed);
    };
    auto session =
        std::make_shared<DemoAdSession>(kind, adUnitId, settings_.rewardAfterSeconds,
                                        settings_.closableAfterSeconds, std::move(wrapped));
    std::weak_ptr<DemoAdSession> weak = session;
    // A refusal comes before the reward is scheduled, so an ad that was not shown grants nothing.
    if (!presenter->ShowAd(session)) return nullptr;
    if (kind == DemoAdSession::Kind::Rewarded) {
        // The timer does not prolong the session's life, and GrantReward itself ignores an ad
        // closed early.
        SdkScheduler::After(settings_.rewardAfterSeconds, [weak] {
            if (std::shared_ptr<DemoAdSession> shown = weak.lock()) shown->GrantReward();
        });
    }
    return session;
}

bool DemoAdNetwork::ShowBanner() {
    DemoAdPresenter* presenter = DemoAdPresenter::Current();
    return presenter && presenter->ShowBanner();
}

void DemoAdNetwork::HideBanner() {
    if (DemoAdPresenter* presenter = DemoAdPresenter::Current()) presenter->HideBanner();
}

}  // namespace Corvane::Services
