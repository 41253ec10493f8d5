// Stored form of records: JSON text in the key-value store, with damaged texts kept aside.
#include "framework/GameData/StorageDataBase.h"

#include "engine/Core/JsonLimits.h"
#include "framework/GameData/PlayerPrefsHelper.h"

namespace Corvane::Utils {

std::string StorageDataBase::ToJSonString() const {
    Json json = Json::object();
    WriteJson(json);
    // Bytes that are not valid UTF-8 are written as the replacement character; the default error
    // handler would throw instead.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void StorageDataBase::SaveData(std::string_view name) const {
    PlayerPrefsHelper::SetString(name, ToJSonString());
}

std::optional<StorageDataBase::Json> StorageDataBase::ParseObject(std::string_view text,
                                                                  std::string& error) {
    if (!Engine::JsonLimits{}.Allows(text, error)) return std::nullopt;
    // With exceptions off, bad text gives a discarded value instead of a throw.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = std::string("a JSON ") + json.type_name() + ", not an object";
        return std::nullopt;
    }
    return json;
}

std::optional<StorageDataBase::Json> StorageDataBase::LoadObject(std::string_view name) {
    if (!PlayerPrefsHelper::HasKey(name)) return std::nullopt;
    std::string text = PlayerPrefsHelper::GetString(name);
    std::string error;
    std::optional<Json> object = ParseObject(text, error);
    if (!object) {
        // The backup is made before nullopt is returned, since a caller that then saves defaults
        // under name would overwrite the original text.
        std::string backup = KeepBackup(name, text);
        Engine::Log::Error("Stored record \"" + std::string(name) + "\" is unreadable (" + error +
                           "); its text is kept under \"" + backup + "\" and it reads as missing");
    }
    return object;
}

// ReadField adds to this count and LoadData sets it to 0 before reading a record. Nested records
// add to the same total, so a bad field deep inside still makes LoadData keep the stored text.
int& StorageDataBase::UnreadableFields() {
    static int count = 0;  // main thread only, like every record
    return count;
}

void StorageDataBase::KeepRepaired(std::string_view name) {
    const std::string backup = KeepBackup(name, PlayerPrefsHelper::GetString(name));
    Engine::Log::Error("Stored record \"" + std::string(name) +
                       "\" had values out of range; they read as defaults and the stored text is "
                       "kept under \"" +
                       backup + "\"");
}

std::string StorageDataBase::KeepBackup(std::string_view name, std::string_view text) {
    std::string base = std::string(name) + std::string(kBackupSuffix);
    std::string key = base;
    // For the name "P" the keys tried are P_BACKUP, P_BACKUP_2, P_BACKUP_3 and so on. The loop
    // ends at the first free key or at one already holding this text, so loading the same damaged
    // record again adds no further copy.
    for (int n = 2; PlayerPrefsHelper::HasKey(key); ++n) {
        if (PlayerPrefsHelper::GetString(key) == text) return key;  // already kept
        key = base + "_" + std::to_string(n);
    }
    PlayerPrefsHelper::SetString(key, std::string(text));
    PlayerPrefsHelper::Save();  // before a new record can replace the original
    return key;
}

}  // namespace Corvane::Utils
