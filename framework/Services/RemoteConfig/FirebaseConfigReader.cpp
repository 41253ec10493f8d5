// The remote configuration's JSON form, read field by field.
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
namespace Corvane::Services {

namespace {

using nlohmann::json;
// Turns the JSON text of the remote configuration into a FirebaseConfig through tables that map
// lower-case member names to setters. Read parses the text and gives it to ReadObject, which finds
// each member's setter in FieldsOf for that record; the setter calls the ReadValue overload for
// the field's type, and nested records lead back into ReadObject. A wrong value throws, each level
// puts its member name or index in front of the message, and Read turns the exception into false
// and an error text. The caller's record changes only when everything was read.
template <class R>
using Setter = std::function<void(R&, const json&)>;
template <class R>
using Fields = std::map<std::string, Setter<R>>;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which non-ASCII bytes can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Has no general definition: each record type needs its own specialization, placed before the
// table of any record that contains it.
template <class R>
const Fields<R>& FieldsOf();

template <class R>
void ReadObject(const json& object, R& record);
// These templates call one another for nested values, so they are declared before any of their
// bodies. Argument-dependent lookup would not find them here for standard types such as
// std::vector.
template <class E>
void ReadValue(const json& value, std::vector<E>& field);
// Takes the record types: int, bool and std::string prefer their plain overloads, and vectors and
// optionals prefer the more specialized templates.
template <class R, class = decltype(FieldsOf<R>())>
void ReadValue(const json& value, R& field);
template <class R>
void ReadValue(const json& value, std::optional<R>& field);

// One overload per field type; each throws on a value of another type.
void ReadValue(const json& value, int& field) {
    bool fits = false;
    // Unsigned values are tested first and compared as 64-bit unsigned, since a huge one would
    // turn negative if read as signed. 2147483648 is refused, and so is 3.0, which JSON parsing
    // stores as a floating-point number.
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        fits =
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    if (!fits)
        throw std::runtime_error("expected a 32-bit integer, got " + Engine::JsonText(value));
    field = static_cast<int>(value.get<std::int64_t>());
}

void ReadValue(const json& value, bool& field) {
    if (!value.is_boolean())
        throw std::runtime_error("expected true or false, got " + Engine::JsonText(value));
    field = value.get<bool>();
}

void ReadValue(const json& value, std::string& field) {
    // Null empties the text, which differs from leaving the member out: at the top level a missing
    // member keeps its default.
    if (value.is_null()) {
        field.clear();
        return;
    }
    if (!value.is_string())
        throw std::runtime_error("expected a text, got " + Engine::JsonText(value));
    field = value.get<std::string>();
}

template <class E>
void ReadValue(const json& value, std::vector<E>& field) {
    if (!value.is_array())
        throw std::runtime_error("expected an array, got " + Engine::JsonText(value));
    // Elements are read into a separate vector, so a bad one leaves the field as it was. Null is
    // not accepted as an empty array.
    std::vector<E> read(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            ReadValue(value[i], read[i]);
        } catch (const std::exception& e) {
            throw std::runtime_error("[" + std::to_string(i) + "]: " + e.what());
        }
    }
    field = std::move(read);
}

// A nested record is replaced whole: it starts empty, not from the built-in defaults.
template <class R, class>
void ReadValue(const json& value, R& field) {
    // For example, a GoogleAdsNetwork holding only Key ends with an empty BannerIdAndroid and
    // IsEnableOpenAds false, whatever the built-in values were. Null gives the same empty record.
    R read{};
    if (!value.is_null()) ReadObject(value, read);
    field = std::move(read);
}

template <class R>
void ReadValue(const json& value, std::optional<R>& field) {
    // Null means absent, while an empty object gives a present record with default fields.
    if (value.is_null()) {
        field.reset();
        return;
    }
    R read{};
    ReadValue(value, read);
    field = std::move(read);
}

// Applies each member to the field of the same name (any case); unknown members are ignored.
template <class R>
void ReadObject(const json& object, R& record) {
    if (!object.is_object())
        throw std::runtime_error("expected an object, got " + Engine::JsonText(object));
    const Fields<R>& fields = FieldsOf<R>();
    for (const auto& [key, value] : object.items()) {
        // Both sides are lower-cased, so "AppId" and "appid" reach the same field; if an object
        // has both, the one visited later stays.
        auto field = fields.find(Lower(key));
        if (field == fields.end()) continue;
        try {
            field->second(record, value);
        } catch (const std::exception& e) {
            // The prefixes add up to a path, such as "UpdateVersion: ForceUpdate: configs: [0]:
            // value: expected true or false, got 1".
            throw std::runtime_error(key + ": " + e.what());
        }
    }
}

// R is the record read; the member may belong to a base of it.
template <class R, class V, class Owner>
std::pair<std::string, Setter<R>> Field(const char* name, V Owner::*member) {
    return {Lower(name),
            [member](R& record, const json& value) { ReadValue(value, record.*member); }};
}

// A count of seconds or a level: whole, not negative, at most max.
template <class R, class Owner>
std::pair<std::string, Setter<R>> Count(const char* name, int Owner::*member, int max) {
    // The number goes into a local first, so one outside the range never reaches the record. With
    // a max of 86400, both 0 and 86400 pass and 86401 throws.
    return {Lower(name), [member, max](R& record, const json& value) {
                int read = 0;
                ReadValue(value, read);
                if (read < 0 || read > max) {
                    throw std::runtime_error("expected 0 to " + std::to_string(max) + ", got " +
                                             std::to_string(read));
                }
                record.*member = read;
            }};
}

constexpr int kMaxAdsInterval = 24 * 60 * 60;
constexpr int kMaxLevel = 1'000'000;

template <>
const Fields<AdsData>& FieldsOf<AdsData>() {
    using R = AdsData;
    // Built once, on the first call, and kept for the whole run, so the returned reference stays
    // valid.
    static const Fields<R> fields{
        Field<R>("Key", &R::Key),
        Field<R>("RewardIdAndroid", &R::RewardIdAndroid),
        Field<R>("RewardIdiOS", &R::RewardIdiOS),
        Field<R>("InterstitialIdAndroid", &R::InterstitialIdAndroid),
        Field<R>("InterstitialIdiOS", &R::InterstitialIdiOS),
        Field<R>("BannerIdAndroid", &R::BannerIdAndroid),
        Field<R>("BannerIdiOS", &R::BannerIdiOS),
        Field<R>("MRECIdAndroid", &R::MRECIdAndroid),
        Field<R>("MRECIdiOS", &R::MRECIdiOS),
        Field<R>("IsEnableOpenAds", &R::IsEnableOpenAds),
        Field<R>("OpenIdAndroid", &R::OpenIdAndroid),
        Field<R>("OpenIdiOS", &R::OpenIdiOS),
    };
    return fields;
}

template <>
const Fields<AppsFlyerData>& FieldsOf<AppsFlyerData>() {
    using R = AppsFlyerData;
    static const Fields<R> fields{Field<R>("AppKey", &R::AppKey), Field<R>("AppId", &R::AppId)};
    return fields;
}

template <>
const Fields<BoolConfigByVersion::Config>& FieldsOf<BoolConfigByVersion::Config>() {
    using R = BoolConfigByVersion::Config;
    static const Fields<R> fields{Field<R>("version", &R::version), Field<R>("value", &R::value)};
    return fields;
}

template <>
const Fields<BoolConfigByVersion>& FieldsOf<BoolConfigByVersion>() {
    using R = BoolConfigByVersion;
    // configs belongs to the base ConfigByVersion<bool>. isDirty and currentValue have no entry,
    // so a freshly read rule still has its choice to make.
    static const Fields<R> fields{
        Field<R>("configs", &R::configs),
        Field<R>("AndroidUrl", &R::AndroidUrl),
        Field<R>("iOSUrl", &R::iOSUrl),
    };
    return fields;
}

template <>
const Fields<UpdateVersionConfig>& FieldsOf<UpdateVersionConfig>() {
    using R = UpdateVersionConfig;
    static const Fields<R> fields{
        Field<R>("AndroidUrl", &R::AndroidUrl),
        Field<R>("iOSUrl", &R::iOSUrl),
        Field<R>("NotifyUpdate", &R::NotifyUpdate),
        Field<R>("ForceUpdate", &R::ForceUpdate),
    };
    return fields;
}

template <>
const Fields<FirebaseConfig>& FieldsOf<FirebaseConfig>() {
    using R = FirebaseConfig;
    // A new field in FirebaseConfig is read only once it has an entry here; without one its member
    // is ignored and the default stays.
    static const Fields<R> fields{
        Count<R>("AdsInterval", &R::AdsInterval, kMaxAdsInterval),
        Field<R>("AppId", &R::AppId),
        Field<R>("MAXAdsNetwork", &R::MAXAdsNetwork),
        Field<R>("GoogleAdsNetwork", &R::GoogleAdsNetwork),
        Field<R>("AppsflyerInfo", &R::AppsflyerInfo),
        Field<R>("UpdateVersion", &R::UpdateVersion),
        Count<R>("MinLevelShowOpenAds", &R::MinLevelShowOpenAds, kMaxLevel),
        Count<R>("MinLevelIntertitialAds", &R::MinLevelIntertitialAds, kMaxLevel),
        Count<R>("MinLevelBannerAds", &R::MinLevelBannerAds, kMaxLevel),
        Count<R>("MinLevelShowRewardAdsRechallenge", &R::MinLevelShowRewardAdsRechallenge,
                 kMaxLevel),
        Field<R>("EnableUMP", &R::EnableUMP),
    };
    return fields;
}

}  // namespace

// On success error is left untouched, and on failure config is, so a caller can keep using its
// previous configuration.
bool FirebaseConfigReader::Read(const std::string& text, FirebaseConfig& config,
                                std::string& error) {
    try {
        FirebaseConfig read;  // the top level keeps the built-ins for members it lacks
        std::string tooBig;
        // Must come before json::parse, so a text over the limits is refused without being parsed.
        if (!Engine::JsonLimits{}.Allows(text, tooBig))
            throw std::runtime_error("the configuration is " + tooBig);
        // Malformed JSON throws in parse, and a root that is not an object, null included, throws
        // in ReadObject.
        ReadObject(json::parse(text), read);
        config = std::move(read);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Corvane::Services
