// Test helper: a mobile ads SDK whose app-open loads, banner loads, app-state notices and
// consent answers the test decides. Everything is recorded; nothing answers by itself unless
// the test says so.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/Sdk/MobileAdsSdk.h"

namespace Engine::Testing {

class ScriptedMobileAdsSdk : public Corvane::Services::MobileAdsSdk {
public:
    class Ad : public AppOpenAd {
    public:
        int shows = 0;
        bool destroyed = false;
        bool failShow = false;
        void Show() override {
            ++shows;
            if (failShow)
                FailedToShow.Emit("scripted failure");
            else
                Opened.Emit();
        }
        void Destroy() override { destroyed = true; }
        void Close() { Closed.Emit(); }
    };

    class Banner : public BannerView {
    public:
        explicit Banner(std::string unit) : adUnitId(std::move(unit)) {}
        std::string adUnitId;
        int loads = 0;
        int shows = 0;
        int hides = 0;
        bool destroyed = false;
        bool autoLoad = false;    // answer every Load at once with success
        bool failAtOnce = false;  // answer every Load at once with a failure
        void Load() override {
            ++loads;
            if (failAtOnce)
                LoadFailed.Emit("scripted failure");
            else if (autoLoad)
                Loaded.Emit();
        }
        void Show() override { ++shows; }
        void Hide() override { ++hides; }
        void Destroy() override { destroyed = true; }
        bool IsDestroyed() const override { return destroyed; }
    };

    struct AppOpenLoad {
        std::string adUnitId;
        AppOpenLoaded done;
    };

    // --- what the test decides ---
    bool completeInitAtOnce = true;
    bool bannersLoadAtOnce = false;
    bool bannersFailAtOnce = false;
    bool canRequestAds = true;
    std::string consentUpdateError;  // empty: the update succeeds
    bool answerConsentUpdate = true;
    std::string consentFormError;

    // --- what the SDK was asked ---
    int initializeCalls = 0;
    std::function<void()> pendingInit;
    std::vector<AppOpenLoad> appOpenLoads;  // unanswered loads, oldest first
    int appOpenLoadCount = 0;
    std::vector<std::shared_ptr<Banner>> banners;
    int consentUpdates = 0;
    int consentForms = 0;

    void CompleteInit() {
        if (auto done = std::exchange(pendingInit, nullptr)) done();
    }
    // Answers the oldest app-open load; returns the ad on success.
    std::shared_ptr<Ad> AnswerAppOpen(bool filled, const std::string& error = "No fill") {
        if (appOpenLoads.empty()) return nullptr;
        AppOpenLoad load = std::move(appOpenLoads.front());
        appOpenLoads.erase(appOpenLoads.begin());
        std::shared_ptr<Ad> ad = filled ? std::make_shared<Ad>() : nullptr;
        load.done(ad, filled ? "" : error);
        return ad;
    }
    void RaiseAppState(AppState state) { AppStateChanged.Emit(state); }
    Banner* LastBanner() { return banners.empty() ? nullptr : banners.back().get(); }

    // --- the interface ---
    void Initialize(std::function<void()> onComplete) override {
        ++initializeCalls;
        pendingInit = std::move(onComplete);
        if (completeInitAtOnce) CompleteInit();
    }
    void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) override {
        ++appOpenLoadCount;
        appOpenLoads.push_back({adUnitId, std::move(done)});
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) override {
        auto banner = std::make_shared<Banner>(adUnitId);
        banner->autoLoad = bannersLoadAtOnce;
        banner->failAtOnce = bannersFailAtOnce;
        banners.push_back(banner);
        return banner;
    }
    void UpdateConsentInformation(bool, ErrorDone done) override {
        ++consentUpdates;
        if (answerConsentUpdate) done(consentUpdateError);
    }
    void LoadAndShowConsentFormIfRequired(ErrorDone done) override {
        ++consentForms;
        done(consentFormError);
    }
    bool CanRequestAds() const override { return canRequestAds; }
};

}  // namespace Engine::Testing
