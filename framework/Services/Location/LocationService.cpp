// The geo-IP lookup, the world-time request, the language table and the date-time reader.
#include "framework/Services/Location/LocationService.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/JsonLimits.h"
#include "engine/Core/Log.h"
#include "engine/Net/WebRequest.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

using Engine::Log;
using L = SystemLanguage;

// Finds the player's country and the current world time over HTTP, with a table from device
// language to country code as the fallback. Awake copies the endpoints from the settings and
// starts a refresh. The geo-IP answer supplies both the country and the time zone, and that zone
// completes the world-time URL, so the two requests run one after the other. IFetch and
// IGetLocation pass results on through a shared optional that stays empty on failure, so a bad
// answer ends as a log line. The flags isInit and isWorldTimeSuccess record what is known, and a
// later refresh asks only for the rest.
const std::vector<std::pair<SystemLanguage, std::string>> LocationService::COUTRY_CODES = {
    {L::Afrikaans, "ZA"},
    {L::Arabic, "SA"},
    {L::Basque, "US"},
    {L::Belarusian, "BY"},
    {L::Bulgarian, "BJ"},
    {L::Catalan, "ES"},
    {L::Chinese, "CN"},
    {L::Czech, "HK"},
    {L::Danish, "DK"},
    {L::Dutch, "BE"},
    {L::English, "US"},
    {L::Estonian, "EE"},
    {L::Faroese, "FU"},
    {L::Finnish, "FI"},
    {L::French, "FR"},
    {L::German, "DE"},
    {L::Greek, "JR"},
    {L::Hebrew, "IL"},
    {L::Hungarian, "HU"},
    {L::Icelandic, "IS"},
    {L::Indonesian, "ID"},
    {L::Italian, "IT"},
    {L::Japanese, "JP"},
    {L::Korean, "KR"},
    {L::Latvian, "LV"},
    {L::Lithuanian, "LT"},
    {L::Norwegian, "NO"},
    {L::Polish, "PL"},
    {L::Portuguese, "PT"},
    {L::Romanian, "RO"},
    {L::Russian, "RU"},
    {L::SerboCroatian, "SP"},
    {L::Slovak, "SK"},
    {L::Slovenian, "SI"},
    {L::Spanish, "ES"},
    {L::Swedish, "SE"},
    {L::Thai, "TH"},
    {L::Turkish, "TR"},
    {L::Ukrainian, "UA"},
    {L::Vietnamese, "VN"},
    {L::ChineseSimplified, "CN"},
    {L::ChineseTraditional, "CN"},
    {L::Unknown, "US"},
};

namespace {

struct Named {
    std::string_view name;  // lower-case letters only
    SystemLanguage language;
};

// Names must have the form FindName reduces its input to, so two words are joined, as in
// "chinesesimplified"; an entry with a capital, space or hyphen could never match.
constexpr std::array kNames{
    Named{"afrikaans", L::Afrikaans},
    Named{"arabic", L::Arabic},
    Named{"basque", L::Basque},
    Named{"belarusian", L::Belarusian},
    Named{"bulgarian", L::Bulgarian},
    Named{"catalan", L::Catalan},
    Named{"chinese", L::Chinese},
    Named{"czech", L::Czech},
    Named{"danish", L::Danish},
    Named{"dutch", L::Dutch},
    Named{"english", L::English},
    Named{"estonian", L::Estonian},
    Named{"faroese", L::Faroese},
    Named{"finnish", L::Finnish},
    Named{"french", L::French},
    Named{"german", L::German},
    Named{"greek", L::Greek},
    Named{"hebrew", L::Hebrew},
    Named{"hungarian", L::Hungarian},
    Named{"icelandic", L::Icelandic},
    Named{"indonesian", L::Indonesian},
    Named{"italian", L::Italian},
    Named{"japanese", L::Japanese},
    Named{"korean", L::Korean},
    Named{"latvian", L::Latvian},
    Named{"lithuanian", L::Lithuanian},
    Named{"norwegian", L::Norwegian},
    Named{"polish", L::Polish},
    Named{"portuguese", L::Portuguese},
    Named{"romanian", L::Romanian},
    Named{"russian", L::Russian},
    Named{"serbocroatian", L::SerboCroatian},
    Named{"slovak", L::Slovak},
    Named{"slovenian", L::Slovenian},
    Named{"spanish", L::Spanish},
    Named{"swedish", L::Swedish},
    Named{"thai", L::Thai},
    Named{"turkish", L::Turkish},
    Named{"ukrainian", L::Ukrainian},
    Named{"vietnamese", L::Vietnamese},
    Named{"chinesesimplified", L::ChineseSimplified},
    Named{"chinesetraditional", L::ChineseTraditional},
    Named{"hindi", L::Hindi},
    Named{"unknown", L::Unknown},
    Named{"unrecognised", L::Unknown},
};

// Letters only, in any case: "Serbo-Croatian", "serbocroatian" and "Chinese (simplified)" read.
std::optional<SystemLanguage> FindName(std::string_view name) {
    // Input without a single letter, such as "123", leaves this empty and matches no entry.
    std::string letters;
    for (char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const Named& n : kNames) {
        if (n.name == letters) return n.language;
    }
    // No match is kept apart from a match with L::Unknown, because DeviceLanguage logs an error
    // only for the former.
    return std::nullopt;
}

struct Coded {
    std::string_view code;  // ISO 639 language code
    SystemLanguage language;
};

// Several codes may lead to one language: "iw" and "in" are the older codes for Hebrew and
// Indonesian, and "hr", "sr" and "bs" share SerboCroatian. The region is cut off before the
// search, so "zh_TW" is looked up as "zh" and gives L::Chinese.
constexpr std::array kCodes{
    Coded{"af", L::Afrikaans},     Coded{"ar", L::Arabic},        Coded{"eu", L::Basque},
    Coded{"be", L::Belarusian},    Coded{"bg", L::Bulgarian},     Coded{"ca", L::Catalan},
    Coded{"zh", L::Chinese},       Coded{"cs", L::Czech},         Coded{"da", L::Danish},
    Coded{"nl", L::Dutch},         Coded{"en", L::English},       Coded{"et", L::Estonian},
    Coded{"fo", L::Faroese},       Coded{"fi", L::Finnish},       Coded{"fr", L::French},
    Coded{"de", L::German},        Coded{"el", L::Greek},         Coded{"he", L::Hebrew},
    Coded{"iw", L::Hebrew},        Coded{"hu", L::Hungarian},     Coded{"is", L::Icelandic},
    Coded{"id", L::Indonesian},    Coded{"in", L::Indonesian},    Coded{"it", L::Italian},
    Coded{"ja", L::Japanese},      Coded{"ko", L::Korean},        Coded{"lv", L::Latvian},
    Coded{"lt", L::Lithuanian},    Coded{"no", L::Norwegian},     Coded{"nb", L::Norwegian},
    Coded{"nn", L::Norwegian},     Coded{"pl", L::Polish},        Coded{"pt", L::Portuguese},
    Coded{"ro", L::Romanian},      Coded{"ru", L::Russian},       Coded{"sh", L::SerboCroatian},
    Coded{"sr", L::SerboCroatian}, Coded{"hr", L::SerboCroatian}, Coded{"bs", L::SerboCroatian},
    Coded{"sk", L::Slovak},        Coded{"sl", L::Slovenian},     Coded{"es", L::Spanish},
    Coded{"sv", L::Swedish},       Coded{"th", L::Thai},          Coded{"tr", L::Turkish},
    Coded{"uk", L::Ukrainian},     Coded{"vi", L::Vietnamese},    Coded{"hi", L::Hindi},
};

// A zone name as the world-time service spells them ("America/Argentina/Buenos_Aires",
// "Etc/GMT+7"): it is put into a URL, so nothing else passes.
bool IsZoneName(std::string_view zone) {
    // An empty zone, which is what an answer without a timezone member leaves, is refused here, so
    // no request goes out with a bare path.
    if (zone.empty() || zone.size() > 64 || zone.front() == '/' || zone.back() == '/') return false;
    if (zone.find("..") != std::string_view::npos || zone.find("//") != std::string_view::npos)
        return false;
    for (char c : zone) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' ||
                        c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

// The text of a member that must be a text when present.
std::string TextMember(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // A missing or null member reads as an empty text, while a number, object or other type throws
    // and so rejects the whole answer.
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
    return it->get<std::string>();
}

// Throws for every kind of bad answer, so the callers need a single catch around parsing and
// reading members.
nlohmann::json ParseObject(const std::string& body) {
    // The limits are checked on the raw text before parsing, so a body they refuse is never built
    // into a tree.
    std::string tooBig;
    if (!Engine::JsonLimits{}.Allows(body, tooBig))
        throw std::invalid_argument("the answer is " + tooBig);
    nlohmann::json parsed = nlohmann::json::parse(body);  // throws with the position
    if (!parsed.is_object()) throw std::invalid_argument("the answer is not a JSON object");
    return parsed;
}

// One GET; body receives the answer's text when the request completed with a non-empty one.
Engine::Routine IFetch(std::string url, std::string receivedLine,
                       std::shared_ptr<std::optional<std::string>> body) {
    // These locals live in the coroutine's frame, so the callback can fill them by reference while
    // the request is awaited; they are read only after the co_await.
    bool success = false;
    std::string text;
    Engine::Routine request = Engine::WebRequest::IGet(url, [&](bool ok, std::string answer) {
        success = ok;
        text = std::move(answer);
    });
    co_await std::move(request);
    if (!success) {
        Log::Error("Error While Sending: " + text);
        co_return;
    }
    Log::Error(receivedLine + text);
    // An empty answer leaves body without a value, so callers treat it just like a failed request.
    if (!text.empty()) *body = std::move(text);
}

// Reads digits [from, from + count) of text as a number; -1 when they are not all digits.
int Digits(std::string_view text, size_t from, size_t count) {
    // This bounds check lets ParseDateTime ask for positions past the end of a short text and get
    // -1 instead of reading outside it.
    if (from + count > text.size()) return -1;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

void LocationService::Awake() {
    SingletonBehaviour<LocationService>::Awake();
    // The base Awake must run first, since it settles which instance is registered; another
    // instance stops here and sends no requests.
    if (!IsRegisteredInstance()) return;
    const auto& endpoints = ServiceSettings::Get().endpoints;
    serverURL = serverWebURL = endpoints.geoIp;
    functionName = endpoints.geoIpFunction;
    worldTimeURL = worldTimeWebURL = endpoints.worldTime;
    RefeshLocation();
}

// Safe to call repeatedly: it does nothing while a refresh is running or once both answers are in.
void LocationService::RefeshLocation() {
    if (refreshing.IsRunning()) return;
    if (isInit && isWorldTimeSuccess) return;
    refreshing = StartCoroutine(IRefeshLocation());
}

Engine::Routine LocationService::IRefeshLocation() {
    if (!isInit) {
        // Set before the first wait, so GetCountryCode already has the language's code to return
        // while the lookup is pending.
        languageCountryCode = CountryCodeForLanguage(DeviceLanguage());
        auto found = std::make_shared<std::optional<Location>>();
        Engine::Routine lookup = IGetLocation(found);
        co_await std::move(lookup);
        // A completed request is not enough: the service reports its own failure in the status
        // member, and only "success" is accepted.
        if (*found && (*found)->status == kSuccess) {
            countryCode = (*found)->countryCode;
            timezone = (*found)->timezone;
            // Set before the world time is requested, so if that request fails the next refresh
            // keeps the country and repeats only the world-time step.
            isInit = true;
            Engine::Routine worldTime = IGetWorldTime();
            co_await std::move(worldTime);
        } else {
            // isInit stays false, so this code is provisional and a later RefeshLocation looks the
            // country up again.
            countryCode = languageCountryCode;
        }
    } else if (!isWorldTimeSuccess) {
        Engine::Routine worldTime = IGetWorldTime();
        co_await std::move(worldTime);
    }
}

// Runs a lookup of its own, independent of refreshing, and hands the code to callback without
// storing it in countryCode or setting isInit.
void LocationService::GetLocation(CountryCallback callback) {
    // A static function gets self and the callback as parameters, which are copied or moved into
    // the coroutine's frame. The captures of a coroutine lambda would stay in the lambda object
    // and be gone after GetLocation returns.
    struct Run {
        static Engine::Routine Lookup(LocationService* self, CountryCallback done) {
            if (self->languageCountryCode.empty())
                self->languageCountryCode = CountryCodeForLanguage(DeviceLanguage());
            auto found = std::make_shared<std::optional<Location>>();
            Engine::Routine lookup = self->IGetLocation(found);
            co_await std::move(lookup);
            const bool ok = *found && (*found)->status == kSuccess;
            // An empty callback is allowed; the lookup then runs without reporting anything.
            if (done) done(ok ? (*found)->countryCode : self->languageCountryCode);
        }
    };
    StartCoroutine(Run::Lookup(this, std::move(callback)));
}

Engine::Routine LocationService::IGetLocation(std::shared_ptr<std::optional<Location>> found) {
    if (serverURL.empty()) co_return;  // no geo-IP service configured: nothing is sent
    auto body = std::make_shared<std::optional<std::string>>();
    Engine::Routine fetch =
        IFetch(serverURL + functionName, "Received response from server: ", body);
    co_await std::move(fetch);
    if (!*body) co_return;
    try {
        const nlohmann::json answer = ParseObject(**body);
        // Filled completely before it is moved into found, so a member of the wrong type leaves
        // found empty and not half read.
        Location location;
        location.status = TextMember(answer, "status");
        location.country = TextMember(answer, "country");
        location.countryCode = TextMember(answer, "countryCode");
        location.timezone = TextMember(answer, "timezone");
        *found = std::move(location);
    } catch (const std::exception& e) {
        Log::Error(std::string("GetLocation error:: ") + e.what());
    }
}

// Needs timezone from an accepted lookup. Any failure returns with curWorldTime and
// isWorldTimeSuccess as they were, so a later refresh can try again.
Engine::Routine LocationService::IGetWorldTime() {
    if (worldTimeURL.empty()) co_return;  // no world-time service configured
    if (!IsZoneName(timezone)) {
        Log::Error("IGetWorldTime error:: '" + timezone + "' is not a time-zone name");
        co_return;
    }
    auto body = std::make_shared<std::optional<std::string>>();
    Engine::Routine fetch = IFetch(worldTimeURL + timezone, "IGetWorldTime from server: ", body);
    co_await std::move(fetch);
    if (!*body) co_return;
    std::optional<TimePoint> time;
    try {
        const nlohmann::json answer = ParseObject(**body);
        WorldTimeData data;
        data.utc_datetime = TextMember(answer, "utc_datetime");
        // The time comes from utc_datetime alone, but a datetime that is present and not a text
        // still rejects the answer.
        data.datetime = TextMember(answer, "datetime");
        time = ParseDateTime(data.utc_datetime);
        // A missing utc_datetime arrives here as an empty text, fails to parse and takes the same
        // error path as a malformed one.
        if (!time)
            throw std::invalid_argument("utc_datetime '" + data.utc_datetime +
                                        "' is not a date-time");
    } catch (const std::exception& e) {
        Log::Error(std::string("IGetWorldTime error:: ") + e.what());
        co_return;
    }
    // The time and the flag are both set before the action runs, so a handler can already read
    // CurWorldTime.
    curWorldTime = time;
    isWorldTimeSuccess = true;
    if (OnGetWorldTimeCompletedAction) OnGetWorldTimeCompletedAction();
}

std::string LocationService::GetCountryCode() const {
    Log::Info("GetCountryCode:: " + countryCode);
    return countryCode.empty() ? languageCountryCode : countryCode;
}

SystemLanguage LocationService::LanguageFromName(std::string_view name) {
    return FindName(name).value_or(L::Unknown);
}

SystemLanguage LocationService::LanguageFromLocale(std::string_view locale) {
    // "vi_VN.UTF-8" is cut at the first separator, index 2, giving "vi". Without a separator
    // find_first_of returns npos and the whole text is the code.
    const size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Coded& c : kCodes) {
        if (c.code == code) return c.language;
    }
    return L::Unknown;  // "C", "POSIX", empty or a language the device list lacks
}

SystemLanguage LocationService::DeviceLanguage() {
    const std::string& setting = ServiceSettings::Get().device.language;
    if (!setting.empty()) {
        // "unknown" and "unrecognised" are names in the table, so they return L::Unknown here
        // without an error line.
        if (std::optional<SystemLanguage> language = FindName(setting)) return *language;
        Log::Error("LocationService: device.language '" + setting +
                   "' is no known language; treated as unrecognised");
        return L::Unknown;
    }
    // The variables in the order the system itself gives them precedence.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides even when its
        // language is not recognised: with LC_ALL set to "C" the result is Unknown and LANG is not
        // consulted.
        if (value && *value) return LanguageFromLocale(value);
    }
    return L::Unknown;
}

std::string LocationService::CountryCodeForLanguage(SystemLanguage language) {
    std::string fallback;
    for (const auto& [entry, code] : COUTRY_CODES) {
        if (entry == language) return code;
        // Remembered in passing, so a language without an entry gets this code after the loop:
        // Hindi ends with "US".
        if (entry == L::Unknown) fallback = code;
    }
    return fallback;
}

std::optional<LocationService::TimePoint> LocationService::ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DD(T| )HH:MM[:SS[.fraction]][Z | ±HH[[:]MM]]
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    // The digit checks must come first: d is not negative only when the text has at least 10
    // characters, which makes text[4] and text[7] valid to read.
    if (y < 0 || mo < 0 || d < 0 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // 16 characters reach to the end of the minutes, so the size test also guards text[10] and
    // text[13].
    if (text.size() < 16 || (text[10] != 'T' && text[10] != 't' && text[10] != ' '))
        return std::nullopt;
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2);
    if (h < 0 || mi < 0 || text[13] != ':' || h > 23 || mi > 59) return std::nullopt;
    // From here at marks the first character not yet read; each optional part moves it on, and
    // anything left over at the end is rejected.
    size_t at = 16;
    int s = 0;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == ':') {
        s = Digits(text, at + 1, 2);
        if (s < 0 || s > 60) return std::nullopt;  // 60: a leap second
        at += 3;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            const size_t first = at;
            // The weight in nanoseconds of the first fraction digit. For ".25" the loop adds 2 *
            // 100000000 and 5 * 10000000, which is 250 ms.
            long long scale = 100000000;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                fraction += nanoseconds((text[at] - '0') * scale);  // digits past 9 add nothing
                scale /= 10;
                ++at;
            }
            // A separator with no digit after it is malformed.
            if (at == first) return std::nullopt;
        }
    }
    // Text without a zone keeps offset 0 and is therefore read as UTC.
    minutes offset{0};
    if (at < text.size()) {
        const char sign = text[at];
        if ((sign == 'Z' || sign == 'z') && at + 1 == text.size()) {
            at = text.size();
        } else if (sign == '+' || sign == '-') {
            const int oh = Digits(text, at + 1, 2);
            int om = 0;
            // Minutes are optional: "+07" ends here with om 0, while "+0730" and "+07:30" both
            // read 30. A dangling "+07:" makes Digits return -1 and is refused.
            size_t next = at + 3;
            if (next < text.size()) {
                if (text[next] == ':') ++next;
                om = Digits(text, next, 2);
                next += 2;
            }
            if (oh < 0 || oh > 23 || om < 0 || om > 59 || next != text.size()) return std::nullopt;
            offset = minutes((sign == '-' ? -1 : 1) * (oh * 60 + om));
            at = next;
        } else {
            return std::nullopt;
        }
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // Catches days the digit checks let through, such as month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    // The offset is subtracted to reach UTC: 15:00 at +07:00 has an offset of 420 minutes and
    // becomes 08:00. A second of 60 simply carries into the next minute.
    const auto local = sys_days{date} + hours(h) + minutes(mi) + seconds(s);
    return time_point_cast<system_clock::duration>(local - offset + fraction);
}

}  // namespace Corvane::Services
