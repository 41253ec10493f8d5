// Base of every record kept between runs: JSON text stored as one value of the key-value store.
//
//   struct Progress : Corvane::GameData::UserDataBase {
//       int level = 1;
//       std::vector<int> stars;
//       CORVANE_STORAGE_FIELDS(level, stars)   // stored in this order: {"level":1,"stars":[]}
//   };
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Core/FloatChars.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"

namespace Corvane::Utils {

// The integer a stored field is written as: itself, or an enumeration's underlying type.
template <class V>
struct StoredInteger {
    static constexpr bool kChecked = std::is_integral_v<V> && !std::is_same_v<V, bool>;
    using type = V;
};
template <class V>
requires std::is_enum_v<V>
struct StoredInteger<V> {
    static constexpr bool kChecked = true;
    using type = std::underlying_type_t<V>;
};

class StorageDataBase {
public:
    using Json = nlohmann::ordered_json;

    // The key of the key-less SaveData/LoadData.
    static constexpr std::string_view saveName = "StorageData";
    // A stored text that is not a JSON object is kept under <key><kBackupSuffix> (then _2, _3,
    // ... for further different texts) before it is read as missing.
    static constexpr std::string_view kBackupSuffix = "_BACKUP";

    virtual ~StorageDataBase() = default;

    // Written by CORVANE_STORAGE_FIELDS: members in declaration order; reading leaves fields
    // without a member (or with a member of the wrong kind, logged) at their defaults.
    virtual void WriteJson(Json& json) const = 0;
    virtual void ReadJson(const Json& json) = 0;

    // One JSON object, no spaces or line breaks.
    std::string ToJSonString() const;
    // A record read from the text; text that is not a JSON object gives the defaults (logged).
    template <class T>
    static T FromJSonString(std::string_view json);

    // Stores ToJSonString() under name; the store writes it to disk at its next Save.
    void SaveData(std::string_view name) const;
    void SaveData() const { SaveData(saveName); }
    // None when the key is absent, or when its text is not a JSON object (backed up, logged).
    template <class T>
    static std::optional<T> LoadData(std::string_view name);
    template <class T>
    static std::optional<T> LoadData() {
        return LoadData<T>(saveName);
    }

    // Called after a stored record is read: puts fields that are out of range back in range
    // (logged) and answers whether it changed any. LoadData then keeps the stored text aside.
    virtual bool Repair() { return false; }

    // Field helpers for CORVANE_STORAGE_FIELDS.
    template <class V>
    static void WriteField(Json& json, const char* name, const V& field);
    template <class V>
    static void ReadField(const Json& json, const char* name, V& field);

protected:
    StorageDataBase() = default;
    StorageDataBase(const StorageDataBase&) = default;
    StorageDataBase& operator=(const StorageDataBase&) = default;

private:
    // The text as a JSON object, or nullopt with the reason in error.
    static std::optional<Json> ParseObject(std::string_view text, std::string& error);
    // The stored object under name; a damaged text is backed up and answers nullopt.
    static std::optional<Json> LoadObject(std::string_view name);
    // Keeps the stored text under name aside before a repaired record can replace it.
    static void KeepRepaired(std::string_view name);
    // Members of the record being read that could not be read (reset by LoadData).
    static int& UnreadableFields();
    // Keeps text under a backup key of name and answers that key.
    static std::string KeepBackup(std::string_view name, std::string_view text);
};

// A nested record is a nested object written by the same rules (found by argument lookup).
template <class T>
requires std::derived_from<T, StorageDataBase>
void to_json(StorageDataBase::Json& json, const T& record) {
    json = StorageDataBase::Json::object();
    record.WriteJson(json);
}

template <class T>
requires std::derived_from<T, StorageDataBase>
void from_json(const StorageDataBase::Json& json, T& record) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string("expected an object, found ") + json.type_name());
    }
    record.ReadJson(json);
}

template <class T>
T StorageDataBase::FromJSonString(std::string_view json) {
    T record;
    std::string error;
    if (std::optional<Json> object = ParseObject(json, error)) {
        record.ReadJson(*object);
    } else {
        Engine::Log::Error("Record text is not valid JSON (" + error + "); using defaults");
    }
    return record;
}

template <class T>
std::optional<T> StorageDataBase::LoadData(std::string_view name) {
    std::optional<Json> object = LoadObject(name);
    if (!object) return std::nullopt;
    T record;
    UnreadableFields() = 0;
    record.ReadJson(*object);
    const bool repaired = record.Repair();
    if (repaired || UnreadableFields() > 0) KeepRepaired(name);
    return record;
}

template <class V>
void StorageDataBase::WriteField(Json& json, const char* name, const V& field) {
    if constexpr (std::is_same_v<V, float>) {
        // Widened through its shortest text, so 0.1f is written 0.1 rather than 0.100000001...
        char text[32];
        auto end = Engine::FloatChars::Format(text, text + sizeof text, field).ptr;
        double widened = 0.0;
        Engine::FloatChars::Parse(text, end, widened);
        json[name] = widened;
    } else {
        json[name] = field;
    }
}

template <class V>
void StorageDataBase::ReadField(const Json& json, const char* name, V& field) {
    auto member = json.find(name);
    if (member == json.end()) return;
    try {
        if constexpr (StoredInteger<V>::kChecked) {
            // The library converts 1e30 or -1 into any integer type without a word.
            using I = typename StoredInteger<V>::type;
            const bool whole = member->is_number_integer() || member->is_number_unsigned();
            const bool fits =
                member->is_number_unsigned()
                    ? member->template get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                    : whole &&
                          member->template get<std::int64_t>() >=
                              static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                          member->template get<std::int64_t>() <=
                              static_cast<std::int64_t>(std::numeric_limits<I>::max());
            if (!whole || !fits)
                throw std::out_of_range("not a whole number in range: " +
                                        Engine::JsonText(*member));
        }
        field = member->template get<V>();
    } catch (const std::exception& e) {
        ++UnreadableFields();
        Engine::Log::Error(std::string("Stored field \"") + name + "\" is unreadable (" + e.what() +
                           "); keeping its default");
    }
}

}  // namespace Corvane::Utils

#define CORVANE_STORAGE_WRITE_FIELD(field) \
    ::Corvane::Utils::StorageDataBase::WriteField(corvaneJson, #field, field);
#define CORVANE_STORAGE_READ_FIELD(field) \
    ::Corvane::Utils::StorageDataBase::ReadField(corvaneJson, #field, field);

// Declares the stored fields of a record, in the order they are written. Leaves the access public.
#define CORVANE_STORAGE_FIELDS(...)                                                         \
public:                                                                                     \
    void WriteJson(::Corvane::Utils::StorageDataBase::Json& corvaneJson) const override {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CORVANE_STORAGE_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                       \
    void ReadJson(const ::Corvane::Utils::StorageDataBase::Json& corvaneJson) override {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CORVANE_STORAGE_READ_FIELD, __VA_ARGS__))  \
    }
