// The local mediation SDK on the demo ad network: delayed loads, then displayed, revenue paid,
// the reward and hidden from the full-screen view.
#include "framework/Services/Ads/Demo/DemoMediationSdk.h"

#include <utility>

#include "engine/Core/Log.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Services {

// Turns the demo network's answers and session callbacks into mediation events. A filled load
// marks its format and unit id as ready, and ShowAd spends that mark before it asks the network to
// present. An accepted show emits Displayed and then RevenuePaid, while RewardReceived and Hidden
// come from the session's listener. Callbacks hold the SDK weakly, so they do nothing once it is
// gone.
template <>
std::shared_ptr<MediationSdk> MakeLocalSdk<MediationSdk>() {
    return std::make_shared<DemoMediationSdk>(DemoAdNetwork::Shared());
}

DemoMediationSdk::DemoMediationSdk(std::shared_ptr<DemoAdNetwork> network)
    : network_(std::move(network)) {}

void DemoMediationSdk::InitializeSdk() {
    // Repeated calls are ignored both while the answer is pending and after it, so Initialized
    // goes out once.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    std::weak_ptr<DemoMediationSdk> self = weak_from_this();
    SdkScheduler::After(0.0f, [self] {
        std::shared_ptr<DemoMediationSdk> sdk = self.lock();
        if (!sdk) return;
        // Set before the event, so a handler that asks IsInitialized gets true.
        sdk->initialized_ = true;
        sdk->Initialized.Emit();
    });
}

MediationSdk::AdInfo DemoMediationSdk::Info(const std::string& adUnitId) const {
    AdInfo info;
    info.adUnitId = adUnitId;
    info.networkName = DemoAdNetwork::kNetworkName;
    return info;
}

void DemoMediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return;  // the mediation banner is only placed
    std::weak_ptr<DemoMediationSdk> self = weak_from_this();
    network_->Load([self, format, adUnitId](DemoAdNetwork::LoadResult result) {
        std::shared_ptr<DemoMediationSdk> sdk = self.lock();
        if (!sdk) return;
        FormatEvents& events = sdk->Events(format);
        switch (result) {
            case DemoAdNetwork::LoadResult::Filled:
                // Readiness is a mark, not a count: two filled loads of the same unit still allow
                // one show. It is set before Loaded, so a handler may show the ad directly.
                sdk->ready_[{format, adUnitId}] = true;
                events.Loaded.Emit(sdk->Info(adUnitId));
                break;
            case DemoAdNetwork::LoadResult::NoFill:
                events.LoadFailed.Emit(adUnitId, ErrorCode::NoFill);
                break;
            case DemoAdNetwork::LoadResult::NoNetwork:
                events.LoadFailed.Emit(adUnitId, ErrorCode::NoNetwork);
                break;
        }
    });
}

bool DemoMediationSdk::IsAdReady(AdFormat format, const std::string& adUnitId) {
    // Uses find because indexing the map would add an entry for each unit merely asked about.
    auto it = ready_.find({format, adUnitId});
    return it != ready_.end() && it->second;
}

void DemoMediationSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
    FormatEvents& events = Events(format);
    AdInfo info = Info(adUnitId);
    if (format == AdFormat::Banner) return;
    // Checked before readiness is spent, so a request refused because another ad is open leaves
    // the loaded ad available.
    if (showing_ && showing_->IsOpen()) {
        events.DisplayFailed.Emit(info, ErrorCode::FullscreenAdAlreadyShowing);
        return;
    }
    if (!IsAdReady(format, adUnitId)) {
        events.DisplayFailed.Emit(info, ErrorCode::FullscreenAdNotReady);
        return;
    }
    // The mark goes before Present, so a show the presenter refuses also uses up the ad and a new
    // load is needed.
    ready_[{format, adUnitId}] = false;  // a loaded ad is shown once
    std::weak_ptr<DemoMediationSdk> self = weak_from_this();
    DemoAdSession::Listener listener;
    if (format == AdFormat::Rewarded) {
        listener.onReward = [self, info] {
            if (auto sdk = self.lock()) sdk->Events(AdFormat::Rewarded).RewardReceived.Emit(info);
        };
    }
    listener.onClose = [self, format, info](const DemoAdSession&) {
        if (auto sdk = self.lock()) sdk->Events(format).Hidden.Emit(info);
    };
    // Banners have already returned above, so whatever is not rewarded runs as an interstitial.
    const auto kind = format == AdFormat::Rewarded ? DemoAdSession::Kind::Rewarded
                                                   : DemoAdSession::Kind::Interstitial;
    // Replaces the previous session, which stays held after its close; that is why the check above
    // asks IsOpen and not just for a pointer.
    showing_ = network_->Present(kind, adUnitId, std::move(listener));
    if (!showing_) {
        events.DisplayFailed.Emit(info, ErrorCode::DisplayFailed);
        return;
    }
    events.Displayed.Emit(info);
    // The revenue goes into a copy, so Displayed, RewardReceived and Hidden carry the info without
    // it. It is drawn only after a successful show, so failures do not advance the revenue
    // sequence.
    AdInfo paid = info;
    paid.revenue = network_->NextRevenue();
    events.RevenuePaid.Emit(paid);
}

// Position and colour are ignored, and the logged width loses its fraction: 320.7 reads 320.
void DemoMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition, float width,
                                    Engine::Color) {
    // The banner on screen is the mobile ads SDK's; this one is only placed, never shown.
    Engine::Log::Info("Demo mediation banner placed for " + adUnitId + ", " +
                      std::to_string(static_cast<int>(width)) + " wide");
}

}  // namespace Corvane::Services
