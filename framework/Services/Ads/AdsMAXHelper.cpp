// The mediation ad adapter: loads with retries, the wait sequences, one result per request, and
// the revenue and funnel events.
#include "framework/Services/Ads/AdsMAXHelper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "framework/Services/Analytics/AnalyticService.h"

namespace Corvane::Services {

namespace {

using ErrorCode = MediationSdk::ErrorCode;

constexpr float kBannerWidthTablet = 728.0f;
constexpr float kBannerWidthPhone = 320.0f;

bool NoNetwork() {
    return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable;
}

// The event is dropped without an error when no analytics service exists, so ad requests work
// without one.
void LogFunnel(const char* name) {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(name, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}

// Subscribes and returns the closure that undoes it. The closure keeps the signal by reference and
// only the SDK by shared pointer, so the signal passed in must belong to that same SDK object.
template <class... Args, class F>
std::function<void()> Listen(const std::shared_ptr<MediationSdk>& sdk, Signal<Args...>& signal,
                             F listener) {
    const int id = signal.Subscribe(std::move(listener));
    // The SDK outlives the subscription: the adapter holds it.
    return [sdk, &signal, id] { signal.Unsubscribe(id); };
}

}  // namespace

// One failure gives 2 s, three give 8 s, six give 64 s, and nine still give 64 s because the
// exponent is clamped. Zero or a negative count gives 1 s.
float AdsMAXHelper::RetryDelaySeconds(int retryAttempt) {
    return std::pow(2.0f, static_cast<float>(std::clamp(retryAttempt, 0, kMaxRetryExponent)));
}

// Before Init has stored the shared SDK this falls back to the slot's current one; afterwards
// calls go to the same object the listeners are attached to.
MediationSdk& AdsMAXHelper::Sdk() {
    return sdk_ ? *sdk_ : SdkSlot<MediationSdk>::Get();
}

void AdsMAXHelper::Init(const MaxKeyInfo& data) {
    info = data;
    InterstitialAdUnitId = data.InterstitialAdUnitId;
    RewardedAdUnitId = data.RewardedAdUnitId;
    BannerAdUnitId = data.BannerAdUnitId;
    // Old listeners go before the SDK pointer is replaced, so a second Init does not leave each
    // event handled twice.
    Unsubscribe();
    sdk_ = SdkSlot<MediationSdk>::Shared();
    unsubscribers_.push_back(Listen(sdk_, sdk_->Initialized, [this] { OnSdkInitialized(); }));
    sdk_->SetUserId(data.UserId);
    sdk_->SetSdkKey(data.MaxSdkKey);
    IsInit = true;  // before the start: an SDK may report itself ready inside the call
    sdk_->InitializeSdk();
}

// A format with an empty unit id gets no listeners and no first load; the load methods and TryShow
// turn down the same empty id later.
void AdsMAXHelper::OnSdkInitialized() {
    if (!InterstitialAdUnitId.empty()) SetUpFormat(Format::Interstitial);
    if (!RewardedAdUnitId.empty()) SetUpFormat(Format::Rewarded);
    if (!BannerAdUnitId.empty()) SetUpFormat(Format::Banner);
}

// Attaches the format's listeners first and starts its first load last, so a result reported
// inside the load call still finds its handler. The listeners capture this, which is why each
// one's undo closure is stored for OnDestroy.
void AdsMAXHelper::SetUpFormat(Format format) {
    MediationSdk::FormatEvents& events = sdk_->Events(format);
    using AdInfo = MediationSdk::AdInfo;
    auto add = [this](std::function<void()> unsubscribe) {
        unsubscribers_.push_back(std::move(unsubscribe));
    };
    if (format == Format::Banner) {
        // Banners on screen come from the mobile ads SDK; this view is only placed.
        const float width = sdk_->IsTablet() ? kBannerWidthTablet : kBannerWidthPhone;
        // The background colour has zero alpha, so the placed view is transparent.
        sdk_->CreateBanner(BannerAdUnitId, MediationSdk::BannerPosition::BottomCenter, width,
                           Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    add(Listen(sdk_, events.Loaded, [this, format](const AdInfo&) { OnLoaded(format); }));
    add(Listen(sdk_, events.LoadFailed,
               [this, format](const std::string&, ErrorCode code) { OnLoadFailed(format, code); }));
    add(Listen(sdk_, events.Clicked, [format](const AdInfo&) {
        if (format == Format::Rewarded) Engine::Log::Info("Rewarded ad clicked");
    }));
    if (format == Format::Interstitial) {
        add(Listen(sdk_, events.Displayed, [this](const AdInfo&) {
            OnOpenInterstitialAds.Emit();
            LogFunnel("af_inters_displayed");
        }));
        add(Listen(sdk_, events.Hidden, [this](const AdInfo&) { OnInterstitialHidden(); }));
        add(Listen(sdk_, events.DisplayFailed,
                   [this](const AdInfo&, ErrorCode code) { OnInterstitialDisplayFailed(code); }));
        add(Listen(sdk_, events.RevenuePaid,
                   [this](const AdInfo& ad) { OnRevenuePaid(ad, "interstitial"); }));
        LoadInterstitial();
    } else {
        add(Listen(sdk_, events.Displayed,
                   [](const AdInfo&) { LogFunnel("af_rewarded_displayed"); }));
        add(Listen(sdk_, events.RewardReceived, [this](const AdInfo&) { OnRewardReceived(); }));
        add(Listen(sdk_, events.Hidden, [this](const AdInfo&) { OnRewardedHidden(); }));
        add(Listen(sdk_, events.DisplayFailed,
                   [this](const AdInfo&, ErrorCode code) { OnRewardedDisplayFailed(code); }));
        add(Listen(sdk_, events.RevenuePaid,
                   [this](const AdInfo& ad) { OnRevenuePaid(ad, "video_reward"); }));
        LoadRewardedAd();
    }
}

// Runs the stored closures and then drops them, so calling it again does nothing. Clearing them
// also releases their shared hold on the SDK.
void AdsMAXHelper::Unsubscribe() {
    for (auto& unsubscribe : unsubscribers_)
        unsubscribe();
    unsubscribers_.clear();
}

void AdsMAXHelper::OnDestroy() {
    // The listeners hold a raw this, so they must be gone before the component is torn down.
    Unsubscribe();
    SingletonBehaviour::OnDestroy();
}

// --- loads ---------------------------------------------------------------------------------

void AdsMAXHelper::LoadInterstitial() {
    // The flag allows one load at a time: a retry, a waiting request and a closed ad may all ask
    // for one, and the later ones return here.
    if (isInterstitalLoading || !IsInit || InterstitialAdUnitId.empty()) return;
    // Set before the call, because a result delivered inside LoadAd clears the flag; setting it
    // afterwards would leave it stuck at true and block later loads.
    isInterstitalLoading = true;
    Sdk().LoadAd(Format::Interstitial, InterstitialAdUnitId);
}

void AdsMAXHelper::LoadRewardedAd() {
    if (isRewardLoading || !IsInit || RewardedAdUnitId.empty()) return;
    isRewardLoading = true;
    Sdk().LoadAd(Format::Rewarded, RewardedAdUnitId);
}

// A success ends the run of failures, so the next failure waits 2 s again rather than continuing
// from the earlier count.
void AdsMAXHelper::OnLoaded(Format format) {
    if (format == Format::Interstitial) {
        interstitialRetryAttempt = 0;
        isInterstitalLoading = false;
    } else {
        rewardedRetryAttempt = 0;
        isRewardLoading = false;
    }
}

void AdsMAXHelper::OnLoadFailed(Format format, ErrorCode code) {
    const bool interstitial = format == Format::Interstitial;
    int& attempt = interstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
    (interstitial ? isInterstitalLoading : isRewardLoading) = false;
    // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s. The counter
    // itself keeps growing; only the delay is capped.
    ++attempt;
    Engine::Log::Warning(std::string(interstitial
                                         ? "Interstitial failed to load with error code: "
                                         : "Rewarded ad failed to load with error code: ") +
                         MediationSdk::ErrorCodeName(code));
    const float delay = RetryDelaySeconds(attempt);
    Engine::Log::Info(std::string(interstitial ? "Interstitial" : "Rewarded ad") +
                      " load retried in " + std::to_string(static_cast<int>(delay)) + " s");
    // The retry runs as a coroutine of this object, so none is scheduled while the object is
    // inactive. The next load then comes from a new request or another event.
    if (gameObject().ActiveInHierarchy()) {
        Engine::Routine retry = IRetryLoad(format, delay);
        StartCoroutine(std::move(retry));
    }
}

Engine::Routine AdsMAXHelper::IRetryLoad(Format format, float seconds) {
    // Real time: a paused game (time scale 0) still gets its ads loaded.
    co_await Engine::WaitForSecondsRealtime(seconds);
    // Goes through the loading flag again, so this does nothing if a request already started a
    // load during the delay.
    Load(format);
}

// --- requests ------------------------------------------------------------------------------

bool AdsMAXHelper::TryShow(Format format, int request) {
    const std::string& unit =
        format == Format::Interstitial ? InterstitialAdUnitId : RewardedAdUnitId;
    if (!IsInit || unit.empty() || !Sdk().IsAdReady(format, unit)) return false;
    if (format == Format::Interstitial) {
        LogFunnel("af_inters_successfullyloaded");
        // Noted before ShowAd, since the display, failure or hidden handlers may run inside that
        // call and compare this number with the current request.
        interstitialShownFor_ = request;
    } else {
        LogFunnel("af_rewarded_successfullyloaded");
        rewardedShownFor_ = request;
    }
    Sdk().ShowAd(format, unit);
    return true;
}

void AdsMAXHelper::ShowInterstitial(FinishInterstitialAds finish) {
    LogFunnel("af_inters_logicgame");
    // Read before the push, because afterwards the list is never empty. Two calls during one wait
    // thus share one coroutine and one request number, and both callbacks get the same result.
    const bool running = !pendingInterstitial_.empty();
    pendingInterstitial_.push_back(std::move(finish));
    if (running) return;  // the request under way answers this callback too
    Engine::Routine wait = IWaitForAd(Format::Interstitial, ++interstitialRequest_);
    StartCoroutine(std::move(wait));
}

void AdsMAXHelper::ShowRewardedAd(FinishRewardedAds finish) {
    LogFunnel("af_rewarded_logicgame");
    const bool running = !pendingRewarded_.empty();
    pendingRewarded_.push_back(std::move(finish));
    if (running) return;
    Engine::Routine wait = IWaitForAd(Format::Rewarded, ++rewardedRequest_);
    StartCoroutine(std::move(wait));
}

void AdsMAXHelper::Load(Format format) {
    if (format == Format::Interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

// Tries to show at once, gives up at once without a network, and otherwise starts a load and tries
// again each frame until the limit. It ends as soon as an ad is shown; from then on the SDK's
// event handlers answer the request.
Engine::Routine AdsMAXHelper::IWaitForAd(Format format, int request) {
    const bool interstitial = format == Format::Interstitial;
    if (TryShow(format, request)) co_return;
    if (NoNetwork()) {
        GiveUp(format, kNotReachable);
        co_return;
    }
    // Asks for an ad now even when a retry is still sitting out its delay, which can be up to 64 s
    // and so far longer than this wait.
    Load(format);
    const float limit = interstitial ? kInterstitialWaitSeconds : kRewardedWaitSeconds;
    float waited = 0.0f;
    while (!TryShow(format, request)) {
        co_await Engine::WaitForNextFrame();
        const bool current = interstitial
                                 ? request == interstitialRequest_ && HasPendingInterstitial()
                                 : request == rewardedRequest_ && HasPendingRewarded();
        // The request may have been answered, or a newer one begun, while this routine was
        // suspended. Going on would show an ad nobody waits for, or time out someone else's
        // request.
        if (!current) co_return;
        // Unscaled time keeps the limit running while the game is paused at time scale 0. The
        // limit is checked before the next TryShow, so an ad that becomes ready in the frame that
        // passes it is not shown for this request.
        waited += Engine::Time::UnscaledDeltaTime();
        if (waited > limit) {
            GiveUp(format, kTimeOut);
            co_return;
        }
    }
}

// Clears the loading flag so that the next request can start a fresh load even if the SDK never
// answered this one. The reason reaches rewarded callbacks only; interstitial callbacks just get
// false.
void AdsMAXHelper::GiveUp(Format format, const char* reason) {
    if (format == Format::Interstitial) {
        isInterstitalLoading = false;
        FinishInterstitial(false);
    } else {
        isRewardLoading = false;
        GiveUpRewarded(reason);
    }
}

void AdsMAXHelper::FinishInterstitial(bool closed) {
    // The list is moved out and the state reset before any callback runs. A callback may ask for
    // another ad, and that must count as a new request instead of changing the list being walked
    // or having its shown number wiped. The explicit clear is needed because a moved-from vector
    // has no guaranteed content.
    std::vector<FinishInterstitialAds> callbacks = std::move(pendingInterstitial_);
    pendingInterstitial_.clear();
    interstitialShownFor_ = 0;
    for (auto& callback : callbacks)
        if (callback) callback(closed);
}

void AdsMAXHelper::FinishRewarded(bool isSuccess, const std::string& error) {
    // Same order as for interstitials: the state is emptied first, so a callback that asks for
    // another video starts a new request.
    std::vector<FinishRewardedAds> callbacks = std::move(pendingRewarded_);
    pendingRewarded_.clear();
    rewardedShownFor_ = 0;
    for (auto& callback : callbacks)
        if (callback) callback(isSuccess, error);
}

void AdsMAXHelper::GiveUpRewarded(const std::string& reason) {
    OnCloseRewardAds.Emit();
    FinishRewarded(false, reason);
}

// --- events --------------------------------------------------------------------------------

void AdsMAXHelper::OnInterstitialHidden() {
    // An ad counts for the waiting callbacks only if it was shown for the latest request. With
    // request 4 waiting and an ad shown for 3, closing that ad leaves 4 unanswered.
    const bool ours =
        !pendingInterstitial_.empty() && interstitialShownFor_ == interstitialRequest_;
    if (ours) FinishInterstitial(true);
    // Sent after the callbacks and even when no request was waiting, so listeners hear of each
    // close.
    OnCloseInterstitialAds.Emit();
    LoadInterstitial();
}

void AdsMAXHelper::OnInterstitialDisplayFailed(ErrorCode code) {
    Engine::Log::Warning(std::string("Interstitial failed to display with error code: ") +
                         MediationSdk::ErrorCodeName(code));
    // Started before the callbacks run, so one that asks for another ad at once finds the
    // replacement already loading.
    LoadInterstitial();
    if (!pendingInterstitial_.empty() && interstitialShownFor_ == interstitialRequest_)
        FinishInterstitial(false);
}

// Answers while the ad may still be on screen. FinishRewarded empties the list and resets the
// shown number, so the hidden event that comes later cannot answer the request a second time.
void AdsMAXHelper::OnRewardReceived() {
    if (!pendingRewarded_.empty() && rewardedShownFor_ == rewardedRequest_)
        FinishRewarded(true, "");
}

void AdsMAXHelper::OnRewardedHidden() {
    LoadRewardedAd();
    // Closed before the reward: the request ends here rather than waiting for nothing.
    const bool unanswered = !pendingRewarded_.empty() && rewardedShownFor_ == rewardedRequest_;
    // Whether the request is still open was read before this event, as its listeners may change
    // the request state. The closed event comes before the failure answer, the same order as in
    // GiveUpRewarded.
    OnCloseRewardAds.Emit();
    if (unanswered) FinishRewarded(false, kClosedBeforeReward);
}

void AdsMAXHelper::OnRewardedDisplayFailed(ErrorCode code) {
    Engine::Log::Warning(std::string("Rewarded ad failed to display with error code: ") +
                         MediationSdk::ErrorCodeName(code));
    LoadRewardedAd();
    // No hidden event follows a display failure: end the request so the cover closes.
    if (!pendingRewarded_.empty() && rewardedShownFor_ == rewardedRequest_)
        GiveUpRewarded(kDisplayFailed);
}

// Listeners of OnImpression get the data first and even without an analytics service; only the two
// analytics calls depend on one.
void AdsMAXHelper::OnRevenuePaid(const MediationSdk::AdInfo& ad, const char* adFormat) {
    ImpressionData data;
    data.CountryCode = Sdk().CountryCode();
    data.NetworkName = ad.networkName;
    data.AdUnitIdentifier = ad.adUnitId;
    data.Placement = ad.placement;
    data.Revenue = ad.revenue;
    data.AdFormat = adFormat;
    data.AdPlatform = "Applovin";
    OnImpression.Emit(data);
    AnalyticService* analytics = AnalyticService::Instance();
    if (!analytics) return;
    analytics->SendEventRealtime(data);
    analytics->SendEventThreshold(data);
}

}  // namespace Corvane::Services
