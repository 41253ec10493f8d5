// App-open ads with their expiry and gap, the banner's show/hide/recreate sequence, and the
// consent step, through the mobile ads SDK.
#include "framework/Services/Ads/GoogleAdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "framework/Services/Ads/AdReport.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

namespace {

// Keeps one app-open ad and one banner view going over the mobile ads SDK. Init fills the
// configuration, subscribes to app-state notices and, once the SDK answers, loads the first
// app-open ad; a return to the foreground then tries to show it. A close or a failed show first
// releases whoever waits for it and then loads the next ad. The banner runs as a coroutine that
// waits for a pending load and then shows the view or requests a new one. Callbacks that touch the
// manager test life_, which OnDestroy resets.
constexpr const char* kAppOpen = "appopen";
constexpr const char* kBanner = "banner";

void LogFunnel(const char* name) {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(name, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}

bool NoNetwork() {
    return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable;
}

int CurrentPlayerLevel() {
    // A missing hook gives level 1, which passes the default minimum of 0.
    const auto& hooks = AdsManager::Hooks();
    return hooks.playerLevel ? hooks.playerLevel() : 1;
}

int MinLevelShowOpenAds() {
    const auto& hooks = AdsManager::Hooks();
    return hooks.minLevelShowOpenAds ? hooks.minLevelShowOpenAds() : 0;
}

bool FullScreenAdShowing() {
    return AdsManager::HasInstance() && AdsManager::Instance()->AdsShowing;
}

}  // namespace

// Turns "unit:7" into "unit/7". An id already in that form is unchanged, so normalising again at
// each request does no harm.
std::string GoogleAdsManager::NormaliseAdUnitId(std::string id) {
    std::replace(id.begin(), id.end(), ':', '/');
    return id;
}

std::function<void()> GoogleAdsManager::Guarded(std::function<void()> f) {
    // Only a weak pointer is captured, so a pending callback does not hold life_ and f is dropped
    // once OnDestroy has reset it.
    return [life = std::weak_ptr<int>(life_), f = std::move(f)] {
        if (!life.expired()) f();
    };
}

MobileAdsSdk& GoogleAdsManager::Sdk() {
    // After Init the manager stays with the SDK it subscribed to; before that it asks the slot
    // each time.
    return sdk_ ? *sdk_ : SdkSlot<MobileAdsSdk>::Get();
}

void GoogleAdsManager::Init(const GoogleAdsConfig& googleAdsConfig) {
    config = googleAdsConfig;
    config.OpenAdsId = NormaliseAdUnitId(config.OpenAdsId);
    config.BannerAdsId = NormaliseAdUnitId(config.BannerAdsId);
    // Forgets the last show, so the first ad after Init is not held back by the gap.
    curOpenAdsTime.reset();
    // On a repeated Init the old subscription must go before sdk_ is replaced; otherwise one
    // foreground notice could be handled twice.
    if (sdk_ && appStateId_) sdk_->AppStateChanged.Unsubscribe(appStateId_);
    sdk_ = SdkSlot<MobileAdsSdk>::Shared();
    appStateId_ = sdk_->AppStateChanged.Subscribe(
        [life = std::weak_ptr<int>(life_), this](MobileAdsSdk::AppState state) {
            if (!life.expired()) OnAppStateChanged(state);
        });
    sdk_->Initialize(Guarded([this] {
        // The switch is read when the SDK answers, so it reflects the configuration at that
        // moment.
        if (config.EnableOpenAds) RequestAndLoadAppOpenAd();
    }));
    // Says that Init has run, not that the SDK has finished its own start.
    isInit = true;
}

void GoogleAdsManager::OnDestroy() {
    if (sdk_ && appStateId_) sdk_->AppStateChanged.Unsubscribe(appStateId_);
    appStateId_ = 0;
    // From here on the callbacks still held by the SDK find life_ expired and return before
    // touching the manager.
    life_.reset();
    SingletonBehaviour::OnDestroy();
}

void GoogleAdsManager::OnAppStateChanged(MobileAdsSdk::AppState state) {
    if (state == MobileAdsSdk::AppState::Foreground && config.EnableOpenAds) ShowAppOpenAd();
}

// --- app-open ads --------------------------------------------------------------------------

void GoogleAdsManager::RequestAndLoadAppOpenAd() {
    // Emptying the pointer makes IsAppOpenAdAvailable false while the load runs, and lets the
    // start-up routine wait for the new ad.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    std::string id = NormaliseAdUnitId(config.OpenAdsId);
    if (id.empty()) id = NormaliseAdUnitId(ServiceSettings::Get().mobileAds.fallbackOpenId);
    std::weak_ptr<int> life = life_;
    Sdk().LoadAppOpenAd(
        id, [this, life](std::shared_ptr<MobileAdsSdk::AppOpenAd> ad, const std::string& error) {
            if (life.expired()) return;
            if (!ad) {
                Engine::Log::Warning("app open ad failed to load an ad with error : " + error);
                return;
            }
            appOpenAd = ad;
            isShowingAppOpenAd = false;
            // The lifetime counts from the arrival of the ad, not from the request, and uses the
            // device clock that IsAppOpenAdAvailable compares with.
            appOpenExpireTime = deviceNow() + APPOPEN_TIMEOUT;
            // Used for comparison only. Capturing the shared pointer in the ad's own handlers
            // would make the ad keep itself alive.
            MobileAdsSdk::AppOpenAd* raw = ad.get();
            // Events of an ad replaced meanwhile are not this manager's business any more.
            auto current = [this, raw] { return appOpenAd.get() == raw; };
            ad->Closed.Subscribe([this, life, current] {
                if (life.expired() || !current()) return;
                AdReport::Send(kAppOpen, "", "closed");
                RunClosedEvent();
                RequestAndLoadAppOpenAd();
            });
            ad->FailedToShow.Subscribe([this, life, current](const std::string& message) {
                if (life.expired() || !current()) return;
                Engine::Log::Warning("App Open ad failed to present with error: " + message);
                AdReport::Send(kAppOpen, "", "failed", message);
                // No close follows a failure: whoever waits for the close (the start-up) goes on.
                RunClosedEvent();
                RequestAndLoadAppOpenAd();
            });
            // Needs no check for a replaced ad, because it only logs and changes no state.
            ad->Opened.Subscribe([life] {
                if (!life.expired()) LogFunnel("af_openad_displayed");
            });
        });
}

void GoogleAdsManager::RunClosedEvent() {
    // Taken out before the call, so it runs once and may install a new callback that is not wiped
    // afterwards. A moved-from std::function has no guaranteed content, hence the explicit null.
    std::function<void()> closed = std::move(OnOpenAdsClosedEvent);
    OnOpenAdsClosedEvent = nullptr;
    if (closed) closed();
}

bool GoogleAdsManager::IsAppOpenAdAvailable() const {
    return appOpenAd && !isShowingAppOpenAd && deviceNow() < appOpenExpireTime;
}

bool GoogleAdsManager::ShowAppOpenAd() {
    // Players without ads leave before anything is logged, so they do not appear in the funnel or
    // the reports.
    if (AdsManager::IsNoAds()) return false;
    LogFunnel("af_openad_call_show");
    AdReport::Send(kAppOpen, "", "requested");
    auto refuse = [](const char* why) {
        AdReport::Send(kAppOpen, "", "refused", why);
        return false;
    };
    // The level must lie above the minimum: with a minimum of 5, level 5 is refused and level 6
    // passes.
    if (CurrentPlayerLevel() <= MinLevelShowOpenAds()) return refuse("Level");
    if (FullScreenAdShowing()) return refuse("AdsShowing");
    const float now = Engine::Time::RealtimeSinceStartup();
    // With a gap of 30 seconds and a show at 100, a call at 125 is refused and one at 130 passes.
    // Before the first show there is no time to compare, so the gap does not apply.
    if (curOpenAdsTime && now - *curOpenAdsTime < static_cast<float>(config.OpenAdsCapingTime))
        return refuse("CapingTime");
    LogFunnel("af_openad_passed_capping_time");
    if (!IsAppOpenAdAvailable()) return refuse("NotAvailable");
    LogFunnel("af_openad_available");
    // State and time are set before Show, which may report a failure inside the call. The flag
    // falls when the next ad has loaded, and the gap counts from the show, not the close.
    isShowingAppOpenAd = true;
    curOpenAdsTime = now;
    AdReport::Send(kAppOpen, "", "shown");
    appOpenAd->Show();
    // True means that Show was called. A failure after that reaches the waiter through the closed
    // event.
    return true;
}

Engine::Routine GoogleAdsManager::IShowAppOpenAd() {
    ++appOpenRequests;
    if (NoNetwork()) co_return;
    const float start = Engine::Time::RealtimeSinceStartup();
    // Waits for the first load up to the limit. If no ad came, ShowAppOpenAd still runs and
    // reports the refusal.
    while (!appOpenAd && Engine::Time::RealtimeSinceStartup() - start < kStartupWaitSeconds)
        co_await Engine::WaitForNextFrame();
    // Shared with the callback, which may outlive this coroutine's frame.
    auto closed = std::make_shared<bool>(false);
    // Installed before the show, because a failure can run the closed event before ShowAppOpenAd
    // returns.
    OnOpenAdsClosedEvent = [closed] { *closed = true; };
    if (!ShowAppOpenAd()) {
        // After a refusal no close will follow, so the callback is withdrawn and the routine ends
        // without waiting.
        OnOpenAdsClosedEvent = nullptr;
        co_return;
    }
    while (!*closed)
        co_await Engine::WaitForNextFrame();
    co_await Engine::WaitForEndOfFrame();
}

// --- banner --------------------------------------------------------------------------------

void GoogleAdsManager::ShowBanner() {
    isBannerShown = true;
    AdReport::Send(kBanner, "", "requested");
    // A second request restarts the sequence, so two of them cannot both go on to request a view.
    if (startBannerAd_.IsRunning()) StopCoroutine(startBannerAd_);
    // The wish stays recorded, but no coroutine is started on an inactive object.
    if (!gameObject().ActiveInHierarchy()) return;
    Engine::Routine show = IShowBanner();
    startBannerAd_ = StartCoroutine(std::move(show));
}

// Once no load is pending, an existing view that is not active is shown, and an active one that
// still lives is left alone. Without a view, or with an active one that was destroyed, a new one
// is requested.
Engine::Routine GoogleAdsManager::IShowBanner() {
    while (!isBannerLoaded)
        co_await Engine::WaitForNextFrame();
    if (bannerView && !isBannerActive) {
        bannerView->Show();
        co_return;
    }
    if (bannerView && isBannerActive && !bannerView->IsDestroyed()) co_return;
    RequestBannerAd();
}

void GoogleAdsManager::RequestBannerAd() {
    const std::string id = NormaliseAdUnitId(config.BannerAdsId);
    if (bannerView) bannerView->Destroy();
    // Holds back IShowBanner until the new view reports its load.
    isBannerLoaded = false;
    bannerView = Sdk().CreateBannerView(id);
    if (!bannerView) {
        Engine::Log::Error("GoogleAdsManager: the ads SDK made no banner view");
        // With no view there will be no load event, so this lets the next ShowBanner try again
        // instead of waiting for one.
        isBannerLoaded = true;
        return;
    }
    std::weak_ptr<int> life = life_;
    MobileAdsSdk::BannerView* raw = bannerView.get();
    // Events of a view replaced meanwhile must not change the state that now belongs to its
    // successor.
    auto current = [this, raw] { return bannerView.get() == raw; };
    bannerView->Loaded.Subscribe([this, life, current] {
        if (life.expired() || !current()) return;
        isBannerLoaded = true;
        AdReport::Send(kBanner, "", "loaded");
    });
    bannerView->LoadFailed.Subscribe([this, life, current](const std::string& message) {
        if (life.expired() || !current()) return;
        Engine::Log::Warning("Banner ad failed to load with error: " + message);
        AdReport::Send(kBanner, "", "failed", message);
        // Clear when the failure arrives after Load has returned; the new request can then start
        // directly.
        if (!bannerLoading_) {
            RequestBannerAd();
            return;
        }
        // Failed inside Load itself: ask again on the next frame rather than recursing.
        Engine::Routine again = [](GoogleAdsManager* self) -> Engine::Routine {
            // The manager comes in as a parameter because parameters are copied into the coroutine
            // frame, while captures would die with the temporary lambda before the next frame.
            co_await Engine::WaitForNextFrame();
            self->RequestBannerAd();
        }(this);
        StartCoroutine(std::move(again));
    });
    bannerView->FullScreenOpened.Subscribe([this, life, current] {
        if (!life.expired() && current()) isBannerActive = true;
    });
    bannerView->FullScreenClosed.Subscribe([this, life, current] {
        if (!life.expired() && current()) isBannerActive = false;
    });
    // Set around the call alone, so the failure handler can tell whether it runs inside Load.
    bannerLoading_ = true;
    bannerView->Load();
    bannerLoading_ = false;
}

void GoogleAdsManager::HideBanner() {
    isBannerShown = false;
    // A sequence still waiting for a load must not show the banner after this.
    if (startBannerAd_.IsRunning()) StopCoroutine(startBannerAd_);
    // The view and its loaded ad are kept, so a later ShowBanner can bring them back without a new
    // request.
    if (bannerView) bannerView->Hide();
}

void GoogleAdsManager::DestroyBannerAd() {
    isBannerShown = false;
    if (startBannerAd_.IsRunning()) StopCoroutine(startBannerAd_);
    if (bannerView) bannerView->Destroy();
    // With the view gone, the next ShowBanner goes through to a fresh request.
    bannerView.reset();
    // A view destroyed while loading never reports; the next ShowBanner must not wait for it.
    isBannerLoaded = true;
    // The old view's close event would now be ignored as not current, so the flag has to be
    // cleared here.
    isBannerActive = false;
}

// --- consent -------------------------------------------------------------------------------

Engine::Routine GoogleAdsManager::IConsentInformation() {
    struct Answer {
        bool arrived = false;
        std::string error;
    };
    // The SDK may answer after the wait below has given up; shared ownership keeps the target of
    // that late write alive.
    auto answer = std::make_shared<Answer>();
    const float start = Engine::Time::RealtimeSinceStartup();
    Sdk().UpdateConsentInformation(false, [answer](const std::string& error) {
        answer->arrived = true;
        answer->error = error;
    });
    while (!answer->arrived) {
        // Giving up leaves canRequestAd as it was and asks for no form, so a silent SDK cannot
        // hold the caller beyond the limit.
        if (Engine::Time::RealtimeSinceStartup() - start >= kConsentWaitSeconds) co_return;
        co_await Engine::WaitForNextFrame();
    }
    if (!answer->error.empty()) {
        Engine::Log::Warning("ConsentInformation.Update:: " + answer->error);
        co_return;
    }
    std::weak_ptr<int> life = life_;
    // The routine ends without waiting for the form. canRequestAd is updated later, from the SDK's
    // own answer, and only if the form step reports no error.
    Sdk().LoadAndShowConsentFormIfRequired([this, life](const std::string& error) {
        if (life.expired()) return;
        if (!error.empty()) {
            Engine::Log::Warning("LoadAndShowConsentFormIfRequired:: " + error);
            return;
        }
        canRequestAd = Sdk().CanRequestAds();
    });
}

}  // namespace Corvane::Services
