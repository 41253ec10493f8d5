// The remote configuration's JSON form, read field by field.
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace Corvane::Services {

namespace {

using nlohmann::json;
template <class R>
using Fields = std::map<std::string, std::function<void(R&, const json&)>>;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Applies each member to the field of the same name (any case); throws on a wrong type.
template <class R>
void ReadObject(const json& object, R& record, const Fields<R>& fields) {
    if (!object.is_object()) throw std::runtime_error("expected an object");
    for (const auto& [key, value] : object.items()) {
        auto field = fields.find(Lower(key));
        if (field != fields.end()) field->second(record, value);
    }
}

template <class R, class V>
std::pair<std::string, std::function<void(R&, const json&)>> Field(const char* name, V R::*member) {
    return {Lower(name), [member](R& r, const json& v) { r.*member = v.get<V>(); }};
}

const Fields<AdsData>& AdsFields() {
    static const Fields<AdsData> fields{
        Field("Key", &AdsData::Key),
        Field("RewardIdAndroid", &AdsData::RewardIdAndroid),
        Field("RewardIdiOS", &AdsData::RewardIdiOS),
        Field("InterstitialIdAndroid", &AdsData::InterstitialIdAndroid),
        Field("InterstitialIdiOS", &AdsData::InterstitialIdiOS),
        Field("BannerIdAndroid", &AdsData::BannerIdAndroid),
        Field("BannerIdiOS", &AdsData::BannerIdiOS),
        Field("MRECIdAndroid", &AdsData::MRECIdAndroid),
        Field("MRECIdiOS", &AdsData::MRECIdiOS),
        Field("IsEnableOpenAds", &AdsData::IsEnableOpenAds),
        Field("OpenIdAndroid", &AdsData::OpenIdAndroid),
        Field("OpenIdiOS", &AdsData::OpenIdiOS),
    };
    return fields;
}

const Fields<AppsFlyerData>& AppsFlyerFields() {
    static const Fields<AppsFlyerData> fields{
        Field("AppKey", &AppsFlyerData::AppKey),
        Field("AppId", &AppsFlyerData::AppId),
    };
    return fields;
}

// A nested member starts from an empty record, not from the built-in defaults.
template <class N>
std::pair<std::string, std::function<void(FirebaseConfig&, const json&)>> Nested(
    const char* name, N FirebaseConfig::*member, const Fields<N>& fields) {
    return {Lower(name), [member, &fields](FirebaseConfig& config, const json& value) {
                N nested{};
                ReadObject(value, nested, fields);
                config.*member = nested;
            }};
}

const Fields<FirebaseConfig>& ConfigFields() {
    static const Fields<FirebaseConfig> fields{
        Field("AdsInterval", &FirebaseConfig::AdsInterval),
        Field("AppId", &FirebaseConfig::AppId),
        Nested("MAXAdsNetwork", &FirebaseConfig::MAXAdsNetwork, AdsFields()),
        Nested("GoogleAdsNetwork", &FirebaseConfig::GoogleAdsNetwork, AdsFields()),
        Nested("AppsflyerInfo", &FirebaseConfig::AppsflyerInfo, AppsFlyerFields()),
        Field("MinLevelShowOpenAds", &FirebaseConfig::MinLevelShowOpenAds),
        Field("MinLevelIntertitialAds", &FirebaseConfig::MinLevelIntertitialAds),
        Field("MinLevelBannerAds", &FirebaseConfig::MinLevelBannerAds),
        Field("MinLevelShowRewardAdsRechallenge",
              &FirebaseConfig::MinLevelShowRewardAdsRechallenge),
        Field("EnableUMP", &FirebaseConfig::EnableUMP),
    };
    return fields;
}

}  // namespace

bool FirebaseConfigReader::Read(const std::string& text, FirebaseConfig& config,
                                std::string& error) {
    try {
        FirebaseConfig read;
        ReadObject(json::parse(text), read, ConfigFields());
        config = read;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Corvane::Services
