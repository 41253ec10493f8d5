// Static access to the app's default key-value store, kept in the writable folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Storage/KeyValueStore.h"

namespace Engine {

// Main thread only, like the scene it serves.
class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    static void SetString(std::string_view key, std::string value) {
        Store().SetString(key, std::move(value));
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

    // The default store: kFileName in Application::PersistentDataPath(), opened on first use.
    static KeyValueStore& Store();
    // Told the outcome of every save of the default store, this one and the ones Reset opens.
    static void SetSaveListener(KeyValueStore::SaveListener listener);
    // Saves and closes the default store; the next use opens it again in the writable folder
    // of that moment (after --data-dir is applied, or between tests).
    static void Reset();
};

}  // namespace Engine
