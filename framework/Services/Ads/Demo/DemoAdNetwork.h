// The demo ad network behind both local ad SDKs: loads answer after a delay with a repeatable
// fill decision, impressions pay a small repeatable revenue, and ads appear through the game's
// presenter.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "framework/Services/Ads/Demo/DemoAdSession.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

class DemoAdNetwork : public std::enable_shared_from_this<DemoAdNetwork> {
public:
    enum class LoadResult { Filled, NoFill, NoNetwork };
    static constexpr const char* kNetworkName = "DemoNetwork";

    explicit DemoAdNetwork(ServiceSettings::DemoAds settings);
    // The network both local SDKs share while either lives; a new one starts from the seed.
    static std::shared_ptr<DemoAdNetwork> Shared();

    const ServiceSettings::DemoAds& Settings() const { return settings_; }

    // Answers done on a later frame, after the load delay of real time.
    void Load(std::function<void(LoadResult)> done);
    // The next impression's revenue: the setting, varied by up to ±10 %.
    double NextRevenue();

    // Shows a full-screen ad; none (and nothing shown) without a presenter that takes it.
    // The reward is granted on real time; the close comes from the view.
    std::shared_ptr<DemoAdSession> Present(DemoAdSession::Kind kind, const std::string& adUnitId,
                                           DemoAdSession::Listener listener);
    bool ShowBanner();
    void HideBanner();

private:
    double Uniform(std::mt19937& generator);

    ServiceSettings::DemoAds settings_;
    std::mt19937 fill_;
    std::mt19937 revenue_;
};

}  // namespace Corvane::Services
