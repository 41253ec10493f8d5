// The ad mediation platform SDK: what the game needs of it to load and show interstitials and
// rewarded videos, report their events and revenue, and place the mediation banner. Events are
// delivered on the main thread. The local implementation is the demo ad network.
#pragma once

#include <memory>
#include <string>

#include "engine/Math/Color.h"
#include "framework/Services/Sdk/SdkSlot.h"
#include "framework/Utils/Signal.h"

namespace Corvane::Services {

class MediationSdk {
public:
    enum class AdFormat { Interstitial, Rewarded, Banner };

    // The mediation SDK's error codes (a subset of what it can report).
    enum class ErrorCode : int {
        Unspecified = -1,
        NoFill = 204,
        AdLoadFailed = -5001,
        NoNetwork = -1009,
        FullscreenAdAlreadyShowing = -23,
        FullscreenAdNotReady = -24,
        DisplayFailed = -4205,
    };
    static const char* ErrorCodeName(ErrorCode code) {
        switch (code) {
            case ErrorCode::NoFill:
                return "NoFill";
            case ErrorCode::AdLoadFailed:
                return "AdLoadFailed";
            case ErrorCode::NoNetwork:
                return "NoNetwork";
            case ErrorCode::FullscreenAdAlreadyShowing:
                return "FullscreenAdAlreadyShowing";
            case ErrorCode::FullscreenAdNotReady:
                return "FullscreenAdNotReady";
            case ErrorCode::DisplayFailed:
                return "DisplayFailed";
            case ErrorCode::Unspecified:
                break;
        }
        return "Unspecified";
    }

    // The ad that an event is about.
    struct AdInfo {
        std::string adUnitId;
        std::string networkName;
        std::string placement;
        double revenue = 0.0;  // USD; meaningful in revenue paid
    };

    // Every event of one format, each with the ad unit id's ad.
    struct FormatEvents {
        Signal<const AdInfo&> Loaded;
        Signal<const std::string& /*adUnitId*/, ErrorCode> LoadFailed;
        Signal<const AdInfo&, ErrorCode> DisplayFailed;
        Signal<const AdInfo&> Displayed;
        Signal<const AdInfo&> Hidden;
        Signal<const AdInfo&> Clicked;
        Signal<const AdInfo&> RevenuePaid;
        Signal<const AdInfo&> RewardReceived;  // rewarded videos only
    };

    enum class BannerPosition { BottomCenter, TopCenter };

    virtual ~MediationSdk() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; Initialized is raised when it is ready (never inside this call's caller
    // expecting it synchronously: it may come at once or in a later frame).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) = 0;
    virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

    // From the SDK's configuration: the device's country ("US").
    virtual std::string CountryCode() const = 0;
    virtual bool IsTablet() const = 0;
    // Makes the mediation banner view; it stays hidden until shown.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, float width,
                              Engine::Color background) = 0;

    Signal<> Initialized;
    FormatEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

private:
    FormatEvents events_[3];
};

template <>
std::shared_ptr<MediationSdk> MakeLocalSdk<MediationSdk>();

}  // namespace Corvane::Services
