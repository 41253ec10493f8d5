// The player's persisted record.
#include "game/UserData/UserData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Core/Log.h"

namespace {

// Resets the record to a first start and brings stored numbers back into range. Clamp changes and
// logs a field only when it lies outside its limits, and tells Repair whether it did.
bool Clamp(std::int32_t& field, std::int32_t low, std::int32_t high, const char* name) {
    const std::int32_t fixed = std::clamp(field, low, high);
    if (fixed == field) return false;
    Engine::Log::Error(std::string("Stored record: ") + name + " " + std::to_string(field) +
                       " is out of range; using " + std::to_string(fixed));
    field = fixed;
    return true;
}

}  // namespace

// The constructor calls this too, so fields not set here begin with their initialisers from the
// header.
void UserData::SetDefault() {
    Level = 1;
    SubLevel = 0;
    CurrentCoin = kStartCoins;
    LastCoinAdd = 0;
    EnableMusic = EnableSound = EnableHaptic = true;
    IsNoAds = false;
    mStorage = Storage{};
    moneyOfLevel = 0;
    isX3Money = false;
}

bool UserData::Repair() {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Joined with |= rather than ||, so a repaired field never stops the later ones from being
    // checked. A stored Level of 0 becomes 1.
    bool repaired = Clamp(Level, 1, kMaxLevel, "Level");
    repaired |= Clamp(SubLevel, 0, kMax, "SubLevel");
    repaired |= Clamp(CurrentCoin, 0, kMax, "CurrentCoin");
    repaired |= Clamp(moneyOfLevel, 0, kMax, "moneyOfLevel");
    repaired |= Clamp(DayClaimedDailyReward, -1, kMax, "DayClaimedDailyReward");
    return repaired;
}
