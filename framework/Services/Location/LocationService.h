// The player's country and the current world time: a geo-IP lookup when the service is created,
// the device language as the fallback country, then the world time in the found time zone.
// Nothing in the game's flow depends on the answers; offline the language decides the country.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"

namespace Corvane::Services {

// The geo-IP service's answer.
struct Location {
    std::string status;  // "success" when the lookup worked
    std::string country;
    std::string countryCode;  // two letters
    std::string timezone;     // a region/city name such as "Asia/Ho_Chi_Minh"
};

// The world-time service's answer.
struct WorldTimeData {
    std::string utc_datetime;
    std::string datetime;  // the zone's local time
};

// Device languages, in the order the device's language list numbers them.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
    Hindi
};

class LocationService : public Engine::SingletonBehaviour<LocationService> {
    UNJAM_COMPONENT(LocationService)
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using CountryCallback = std::function<void(const std::string& countryCode)>;

    static constexpr const char* COUNTRY_CODE_JAPAN = "JP";
    static constexpr const char* COUNTRY_CODE_CHINA = "CN";
    static constexpr const char* COUNTRY_CODE_VN = "VN";
    static constexpr const char* COUNTRY_CODE_ERROR = "error";
    static constexpr const char* kSuccess = "success";
    // The language table; a language it lacks (Hindi) takes the Unknown entry's code.
    static const std::vector<std::pair<SystemLanguage, std::string>> COUTRY_CODES;

    // Endpoints, taken from the service settings at wake-up; empty means not asked at all.
    std::string serverURL;  // geo-IP service, path "/json"
    std::string serverWebURL;
    std::string functionName;  // appended to serverURL
    std::string worldTimeURL;  // world-time service, path "/api/timezone/", zone appended
    std::string worldTimeWebURL;

    std::string countryCode;
    std::string languageCountryCode;
    std::string timezone;
    std::optional<TimePoint> curWorldTime;
    std::function<void()> OnGetWorldTimeCompletedAction;
    bool isInit = false;              // a geo-IP answer was accepted
    bool isWorldTimeSuccess = false;  // curWorldTime is known

    // The registered instance reads its endpoints and runs RefeshLocation.
    void Awake() override;

    // Whatever is still unknown: the country (then the world time), or only the world time.
    // A refresh already waiting for an answer is not doubled.
    void RefeshLocation();
    // Looks the country up and passes the found code, or the language's code when the lookup
    // gives no answer, to callback.
    void GetLocation(CountryCallback callback);
    // countryCode, or languageCountryCode while that is empty.
    std::string GetCountryCode() const;
    std::optional<TimePoint> CurWorldTime() const { return curWorldTime; }

    // The device's language: the device.language setting when set, else the system locale
    // (LC_ALL, LC_MESSAGES, LANG). Names read as in the table, in any case and spacing.
    static SystemLanguage DeviceLanguage();
    static SystemLanguage LanguageFromName(std::string_view name);
    static SystemLanguage LanguageFromLocale(std::string_view locale);  // "vi_VN.UTF-8"
    static std::string CountryCodeForLanguage(SystemLanguage language);
    // "2026-12-23T15:00:00.123456+07:00" and its kin (fraction and offset optional, a space
    // in place of the T, "Z"); none for anything else.
    static std::optional<TimePoint> ParseDateTime(std::string_view text);

private:
    Engine::Routine IRefeshLocation();
    Engine::Routine IGetLocation(std::shared_ptr<std::optional<Location>> found);
    Engine::Routine IGetWorldTime();
    Engine::Coroutine refreshing;  // the refresh waiting for its answers, if any
};

}  // namespace Corvane::Services
