// The product's settings for its services: endpoints (empty: offline), ad unit ids, keys, the
// demo ad network's behaviour, the developer access code and the storage password. Read from
// the shipped assets/configs/settings.json, then from settings.json in the writable folder,
// whose members override the shipped ones (objects merge member by member).
#pragma once

#include <string>
#include <string_view>

namespace Corvane::Services {

struct ServiceSettings {
    static constexpr std::string_view kShippedAsset = "configs/settings";  // under the assets
    static constexpr std::string_view kUserFileName = "settings.json";     // writable folder

    // Every address is a base URL ("http://127.0.0.1:8787"); an empty one means that service is
    // not reached at all. Paths are the services' own (see tools/devserver).
    struct Endpoints {
        std::string remoteConfig;  // GET: the remote parameters
        std::string analytics;     // POST: analytics events, JSON lines
        std::string attribution;   // POST: attribution events, JSON lines
        std::string geoIp;         // GET geoIp + geoIpFunction, the answer of a "/json" service
        std::string geoIpFunction;
        std::string worldTime;  // GET worldTime + zone name, a "/api/timezone/" service
        std::string sheets = "https://docs.google.com";  // host of the spreadsheet exports
    } endpoints;

    // The spreadsheet the developer refreshes read (sheet ids of its two tabs).
    struct Sheets {
        std::string spreadsheetId;
        std::string levelOrderSheetId = "0";
        std::string tutorialSheetId;
    } sheets;

    // Built-in ad and attribution ids: the remote configuration's fallbacks.
    struct Mediation {
        std::string sdkKey;          // 86 characters
        std::string rewardId;        // 16 lower-case hexadecimal digits
        std::string interstitialId;  // 16 lower-case hexadecimal digits
    } mediation;
    struct MobileAds {
        std::string appId;
        std::string openId;          // 38 characters
        std::string bannerId;        // 38 characters
        std::string fallbackOpenId;  // used when the remote app-open id is empty
    } mobileAds;
    struct Attribution {
        std::string devKey;  // 22 characters
    } attribution;
    struct Store {
        std::string androidUrl = "https://example.com/unjam-city";
        std::string iosUrl = "https://example.com/unjam-city";
    } store;

    // The local demo ad network that stands in for the ad SDKs.
    struct DemoAds {
        float loadDelaySeconds = 1.0f;       // real seconds from a load request to its answer
        float fillRate = 1.0f;               // share of loads that get an ad, 0..1
        double revenuePerImpression = 0.02;  // simulated USD per paid impression
        float rewardAfterSeconds = 5.0f;     // a rewarded ad grants its reward after this
        float closableAfterSeconds = 3.0f;   // an interstitial's close button appears after this
        unsigned seed = 1;                   // fill decisions are repeatable
    } demoAds;

    struct Developer {
        std::string accessCode = "420631";  // the developer screen's access page
    } developer;
    struct Storage {
        std::string cipherPassword;  // the player record's cipher password
    } storage;
    struct Device {
        std::string language;  // overrides the system language ("English"); empty: the system's
    } device;

    // The settings of this run, read on first use.
    static const ServiceSettings& Get();
    // Reads the files again (after a test or the developer changed them).
    static void Reload();
    // Replaces the settings of this run (tests); Reload goes back to the files.
    static void Set(ServiceSettings settings);

    // Reads the shipped text then the user's text over it. A text that does not read, or a
    // member of the wrong type, is logged and leaves the values before it.
    static ServiceSettings Read(std::string_view shippedJson, std::string_view userJson);
};

}  // namespace Corvane::Services
