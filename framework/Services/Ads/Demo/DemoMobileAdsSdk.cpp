// The local mobile ads SDK on the demo ad network: app-open ads shown in the full-screen view,
// the banner strip, app-state notices from the engine's pause events.
#include "framework/Services/Ads/Demo/DemoMobileAdsSdk.h"

#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Services {

namespace {

// Implements app-open ads and banner views as small objects over the shared demo network.
// Initialize places a relay component in the current scene, and the pause notices it receives go
// out as AppStateChanged. An app-open ad allows a single show attempt, while a banner view
// combines its loaded, wanted and destroyed states to decide whether the strip is drawn. Ads,
// views and the SDK are held weakly by callbacks that report back to them.
constexpr const char* kRelayName = "[DemoAdsAppState]";

// Carries the engine's pause notices of the scene to the SDK.
class AppStateRelay : public Engine::Component {
    UNJAM_COMPONENT(AppStateRelay)
public:
    // Weak, so the relay's scene object neither keeps the SDK alive nor calls one that is gone.
    std::weak_ptr<DemoMobileAdsSdk> sdk;
    void OnApplicationPause(bool paused) override {
        if (auto target = sdk.lock()) target->NotifyApplicationPause(paused);
    }
};

// Meant for failed loads: Filled would also read "No fill", so callers test for it first.
const char* LoadError(DemoAdNetwork::LoadResult result) {
    return result == DemoAdNetwork::LoadResult::NoNetwork ? "No network" : "No fill";
}

class DemoAppOpenAd : public MobileAdsSdk::AppOpenAd,
                      public std::enable_shared_from_this<DemoAppOpenAd> {
public:
    DemoAppOpenAd(std::shared_ptr<DemoAdNetwork> network, std::string adUnitId)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

    void Show() override {
        // Both refusals are emitted inside this call, so a caller must be ready for FailedToShow
        // before Show returns. A destroyed ad reports that reason even if it was shown too.
        if (shown_ || destroyed_) {
            FailedToShow.Emit(destroyed_ ? "The ad was destroyed" : "The ad was shown already");
            return;
        }
        // Set before presenting, so an attempt that finds no view uses up the ad as well.
        shown_ = true;
        std::weak_ptr<DemoAppOpenAd> self = weak_from_this();
        DemoAdSession::Listener listener;
        // The ad holds the session and the session holds this listener; a strong pointer here
        // would close a cycle and leak both.
        listener.onClose = [self](const DemoAdSession&) {
            if (auto ad = self.lock()) ad->Closed.Emit();
        };
        session_ = network_->Present(DemoAdSession::Kind::AppOpen, adUnitId_, std::move(listener));
        if (!session_) {
            FailedToShow.Emit("No view to present the ad");
            return;
        }
        Opened.Emit();
    }
    // Blocks later shows only; a view already on screen stays until it is closed.
    void Destroy() override { destroyed_ = true; }

private:
    std::shared_ptr<DemoAdNetwork> network_;
    std::string adUnitId_;
    std::shared_ptr<DemoAdSession> session_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class DemoBannerView : public MobileAdsSdk::BannerView,
                       public std::enable_shared_from_this<DemoBannerView> {
public:
    explicit DemoBannerView(std::shared_ptr<DemoAdNetwork> network)
        : network_(std::move(network)) {}
    ~DemoBannerView() override {
        // Without this a view released while drawn would leave its strip on screen with nobody to
        // hide it.
        if (drawn_) network_->HideBanner();
    }

    void Load() override {
        if (destroyed_) return;
        std::weak_ptr<DemoBannerView> self = weak_from_this();
        network_->Load([self](DemoAdNetwork::LoadResult result) {
            auto view = self.lock();
            // A view destroyed during the load reports neither success nor failure, so nobody
            // should wait for its answer.
            if (!view || view->destroyed_) return;
            if (result != DemoAdNetwork::LoadResult::Filled) {
                view->LoadFailed.Emit(LoadError(result));
                return;
            }
            // The strip is drawn before Loaded goes out, so a handler that calls Hide takes down a
            // banner that is already up.
            view->loaded_ = true;
            view->Refresh();
            view->Loaded.Emit();
        });
    }
    void Show() override {
        // Before the load has answered this only records the wish; Refresh draws the strip once
        // the ad is there.
        visible_ = true;
        Refresh();
    }
    void Hide() override {
        visible_ = false;
        Refresh();
    }
    void Destroy() override {
        destroyed_ = true;
        Refresh();
    }
    bool IsDestroyed() const override { return destroyed_; }

private:
    void Refresh() {
        const bool draw = loaded_ && visible_ && !destroyed_;
        // Acts only on a change: two Show calls in a row put the strip up once, and hiding an
        // unloaded view does not reach the presenter.
        if (draw == drawn_) return;
        drawn_ = draw;
        if (draw)
            network_->ShowBanner();
        else
            network_->HideBanner();
    }

    std::shared_ptr<DemoAdNetwork> network_;
    bool loaded_ = false;
    bool visible_ = true;  // a new view appears once its ad has loaded
    bool destroyed_ = false;
    bool drawn_ = false;
};

}  // namespace

template <>
std::shared_ptr<MobileAdsSdk> MakeLocalSdk<MobileAdsSdk>() {
    return std::make_shared<DemoMobileAdsSdk>(DemoAdNetwork::Shared());
}

DemoMobileAdsSdk::DemoMobileAdsSdk(std::shared_ptr<DemoAdNetwork> network)
    : network_(std::move(network)) {}

void DemoMobileAdsSdk::Initialize(std::function<void()> onComplete) {
    // Without a current scene no relay is made and no pause notices arrive, but onComplete is
    // still scheduled.
    if (Engine::Scene* scene = Engine::Scene::Current()) {
        AppStateRelay* relay = scene->FindObjectOfType<AppStateRelay>(true);
        if (!relay) {
            Engine::GameObject& holder = scene->CreateGameObject(kRelayName);
            scene->DontDestroyOnLoad(holder);
            relay = &holder.AddComponent<AppStateRelay>();
        }
        // Also done for a relay found in the scene, so the notices go to the SDK initialized last.
        relay->sdk = weak_from_this();
    }
    SdkScheduler::After(0.0f, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void DemoMobileAdsSdk::NotifyApplicationPause(bool paused) {
    AppStateChanged.Emit(paused ? AppState::Background : AppState::Foreground);
}

void DemoMobileAdsSdk::LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) {
    // The callback owns the network, which keeps it alive until the load answers even if this SDK
    // is released; each ad then gets its own share of it.
    std::shared_ptr<DemoAdNetwork> network = network_;
    network_->Load([network, adUnitId, done = std::move(done)](DemoAdNetwork::LoadResult result) {
        if (result != DemoAdNetwork::LoadResult::Filled) {
            done(nullptr, LoadError(result));
            return;
        }
        done(std::make_shared<DemoAppOpenAd>(network, adUnitId), "");
    });
}

// The unit id is ignored, so banner views differ only in their own state.
std::shared_ptr<MobileAdsSdk::BannerView> DemoMobileAdsSdk::CreateBannerView(const std::string&) {
    return std::make_shared<DemoBannerView>(network_);
}

// The under-age flag is not used; the empty error string tells the caller that the update
// succeeded.
void DemoMobileAdsSdk::UpdateConsentInformation(bool, ErrorDone done) {
    SdkScheduler::After(0.0f, [done = std::move(done)] {
        if (done) done("");
    });
}

void DemoMobileAdsSdk::LoadAndShowConsentFormIfRequired(ErrorDone done) {
    // No form is required by the demo network.
    SdkScheduler::After(0.0f, [done = std::move(done)] {
        if (done) done("");
    });
}

}  // namespace Corvane::Services
