// Test helper: a mediation SDK whose loads, readiness and events the test decides. Loads and
// shows are recorded; by default nothing answers until the test raises an event.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Time.h"
#include "framework/Services/Ads/AdReport.h"
#include "framework/Services/Sdk/MediationSdk.h"

namespace Engine::Testing {

class ScriptedMediationSdk : public Corvane::Services::MediationSdk {
public:
    struct Call {
        AdFormat format;
        std::string adUnitId;
        float time;  // real time of the call
    };
    struct Banner {
        std::string adUnitId;
        BannerPosition position;
        float width;
        Engine::Color background;
    };
    enum class OnLoad { Hold, Succeed, Fail };
    // Hold: the test raises the events; PlayThrough: displayed, revenue paid, the reward
    // (rewarded) and hidden; CloseBeforeReward: displayed, revenue, hidden; FailDisplay.
    enum class OnShow { Hold, PlayThrough, CloseBeforeReward, FailDisplay };

    ScriptedMediationSdk() {
        reportsId_ = Corvane::Services::AdReport::Sent().Subscribe(
            [this](const Corvane::Services::AdReport& r) {
                // Only the full-screen kinds reach this SDK.
                if (r.outcome != "requested" || (r.kind != "interstitial" && r.kind != "rewarded"))
                    return;
                requests.push_back(r.kind + " " + r.placement);
                if (onRequest) onRequest(r);
            });
    }
    ~ScriptedMediationSdk() override {
        Corvane::Services::AdReport::Sent().Unsubscribe(reportsId_);
    }
    ScriptedMediationSdk(const ScriptedMediationSdk&) = delete;
    ScriptedMediationSdk& operator=(const ScriptedMediationSdk&) = delete;

    // --- what the test decides ---
    bool initializeAtOnce = true;
    OnLoad onLoad = OnLoad::Hold;
    ErrorCode loadError = ErrorCode::NoFill;
    OnShow onShow = OnShow::Hold;
    ErrorCode displayError = ErrorCode::DisplayFailed;
    std::map<AdFormat, bool> ready;  // IsAdReady's answer per format
    std::string countryCode = "US";
    bool tablet = false;
    AdInfo ad{"", "ScriptedNetwork", "scripted_placement", 0.05};
    // Called with each request the orchestrator hands to the network, and before each show.
    std::function<void(const Corvane::Services::AdReport&)> onRequest;
    std::function<void(AdFormat)> beforeShow;

    // --- what the SDK was asked ---
    std::string userId;
    std::string sdkKey;
    int initializeCalls = 0;
    std::vector<Call> loads;
    std::vector<Call> shows;
    std::vector<Banner> banners;
    std::vector<std::string> requests;  // "rewarded gameplay_revive": full-screen asks

    // Every format ready and every show played through: ads that always work.
    void AlwaysPlay() {
        ready = {{AdFormat::Interstitial, true}, {AdFormat::Rewarded, true}};
        onShow = OnShow::PlayThrough;
    }
    int Loads(AdFormat format) const {
        int n = 0;
        for (const Call& c : loads)
            n += c.format == format ? 1 : 0;
        return n;
    }

    // --- events the test raises ---
    void FinishInitialization() {
        initialized_ = true;
        Initialized.Emit();
    }
    void AnswerLoad(AdFormat format, bool filled, ErrorCode code = ErrorCode::NoFill) {
        if (filled) {
            ready[format] = true;
            Events(format).Loaded.Emit(Ad(format));
        } else {
            Events(format).LoadFailed.Emit(Unit(format), code);
        }
    }
    void Displayed(AdFormat format) { Events(format).Displayed.Emit(Ad(format)); }
    void RevenuePaid(AdFormat format) { Events(format).RevenuePaid.Emit(Ad(format)); }
    void Reward() { Events(AdFormat::Rewarded).RewardReceived.Emit(Ad(AdFormat::Rewarded)); }
    void Hidden(AdFormat format) { Events(format).Hidden.Emit(Ad(format)); }
    void DisplayFailed(AdFormat format, ErrorCode code = ErrorCode::DisplayFailed) {
        Events(format).DisplayFailed.Emit(Ad(format), code);
    }

    // --- the interface ---
    void SetUserId(const std::string& id) override { userId = id; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override {
        ++initializeCalls;
        if (initializeAtOnce) FinishInitialization();
    }
    bool IsInitialized() const override { return initialized_; }
    void LoadAd(AdFormat format, const std::string& adUnitId) override {
        units_[format] = adUnitId;
        loads.push_back({format, adUnitId, Engine::Time::RealtimeSinceStartup()});
        if (onLoad == OnLoad::Succeed) AnswerLoad(format, true);
        if (onLoad == OnLoad::Fail) AnswerLoad(format, false, loadError);
    }
    bool IsAdReady(AdFormat format, const std::string&) override { return ready[format]; }
    void ShowAd(AdFormat format, const std::string& adUnitId) override {
        units_[format] = adUnitId;
        shows.push_back({format, adUnitId, Engine::Time::RealtimeSinceStartup()});
        if (beforeShow) beforeShow(format);
        switch (onShow) {
            case OnShow::Hold:
                break;
            case OnShow::FailDisplay:
                DisplayFailed(format, displayError);
                break;
            case OnShow::PlayThrough:
            case OnShow::CloseBeforeReward:
                Displayed(format);
                RevenuePaid(format);
                if (format == AdFormat::Rewarded && onShow == OnShow::PlayThrough) Reward();
                Hidden(format);
                break;
        }
    }
    std::string CountryCode() const override { return countryCode; }
    bool IsTablet() const override { return tablet; }
    void CreateBanner(const std::string& adUnitId, BannerPosition position, float width,
                      Engine::Color background) override {
        banners.push_back({adUnitId, position, width, background});
    }

private:
    std::string Unit(AdFormat format) { return units_[format]; }
    AdInfo Ad(AdFormat format) {
        AdInfo info = ad;
        info.adUnitId = Unit(format);
        return info;
    }

    bool initialized_ = false;
    std::map<AdFormat, std::string> units_;
    int reportsId_ = 0;
};

}  // namespace Engine::Testing
