// Developer switches over the device's key-value store.
#include "game/Managers/GameConfig.h"

#include "engine/Storage/PlayerPrefs.h"

// Maps switches to stored integers: a missing key gives the caller's default, and a negative value
// reads as off.
bool GameConfig::Read(std::string_view key, int defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue) > 0;
}

void GameConfig::Write(std::string_view key, bool on) {
    Engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    Engine::PlayerPrefs::Save();
}
