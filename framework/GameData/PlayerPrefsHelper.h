// Static facade over the engine's persisted key-value store, for flags and counters kept
// outside the player record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Storage/PlayerPrefs.h"

class PlayerPrefsHelper {
public:
    static void SetInt(std::string_view key, std::int32_t value) {
        Engine::PlayerPrefs::SetInt(key, value);
    }
    static void SetString(std::string_view key, std::string value) {
        Engine::PlayerPrefs::SetString(key, std::move(value));
    }
    static void SetFloat(std::string_view key, float value) {
        Engine::PlayerPrefs::SetFloat(key, value);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Engine::PlayerPrefs::GetInt(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Engine::PlayerPrefs::GetString(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Engine::PlayerPrefs::GetFloat(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Engine::PlayerPrefs::HasKey(key); }
    static void DeleteKey(std::string_view key) { Engine::PlayerPrefs::DeleteKey(key); }
    // Every key of the app, the player record included.
    static void DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }
    // Flushes pending writes to disk; false (logged by the store) when that failed.
    static bool Save() { return Engine::PlayerPrefs::Save(); }
};
