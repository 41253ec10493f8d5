// The single service over the player record and the flags kept beside it.
#include "game/UserData/UserDataService.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Core/Log.h"
#include "framework/GameData/PlayerPrefsHelper.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Scriptables/LevelMapConfig.h"
#include "game/UserData/SaveFailureNotice.h"

using Corvane::Services::AnalyticService;
using Corvane::Services::PlayerLevel;

// Offers the game's operations on the player record: progress, items, coins, flags and days since
// the first play. Methods change the record in place; progress steps and item changes then save at
// once, while coin changes only mark it dirty. Saving is blocked until Init begins. The registered
// instance also feeds the player's level to analytics and listens for failed saves from Awake to
// OnDestroy. Coin sums are made in 64 bits and clamped, so 2147483647 plus 5 stays 2147483647.
std::int32_t UserDataService::SaturatingAdd(std::int32_t value, std::int64_t change) {
    const std::int64_t sum = std::int64_t{value} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Makes a default record at once, so there is one to read before Init has run.
UserDataService::UserDataService() {
    userData.emplace();
}

UserDataService::UserDataService(const UserDataService& other)
    : Base(other), dateUserLogined(other.dateUserLogined), loaded_(other.loaded_) {}

Engine::Routine UserDataService::Init() {
    // The awaited base runs at once and reads or makes the record before its first wait, so
    // no write can slip in between.
    loaded_ = true;
    co_await Base::Init();
    // A new run starts the level again from its first map, so the coins gathered on its earlier
    // maps are dropped with it.
    Record()->SubLevel = 0;
    Record()->moneyOfLevel = 0;
}

void UserDataService::Save(bool force) {
    // Until Init runs, the record holds only defaults, and writing them would replace the player's
    // stored progress.
    if (!loaded_) return;
    Base::Save(force);
}

void UserDataService::SetNextSubLevel() {
    ++Record()->SubLevel;
    Save(true);
}

void UserDataService::ResetSubLevel() {
    Record()->SubLevel = 0;
    Record()->moneyOfLevel = 0;
    Save(true);
}

void UserDataService::SetNextLevel() {
    ::UserData& data = *Record();
    // With 40 levels, finishing level 40 moves to 41, and from there the number stays. Without a
    // catalogue the maximum is 0, so the level does not advance.
    if (GetMaxLevel() < data.Level) {
        // Past the last level the level stays; the next replay level starts at its first map.
        if (data.SubLevel == 0) return;
        data.SubLevel = 0;
        Save(true);
        return;
    }
    ++data.Level;
    data.SubLevel = 0;
    Save(true);
}

int UserDataService::GetMaxLevel() const {
    const GameConfigManager* catalogue = GameConfigManager::Instance();
    return catalogue ? static_cast<int>(catalogue->LevelConfig.LevelConfigs.size()) : 0;
}

// Changes only the record in memory; it does not save as ResetSubLevel does.
void UserDataService::ResetLevelData() {
    Record()->Level = 1;
    Record()->SubLevel = 0;
}

void UserDataService::AddItemsToStorage(ItemID id, std::int32_t value) {
    Record()->mStorage.AddItemByID(id, value);
    Save(true);
}

// Whether enough was held is not passed on, so callers check CountItemsInStorage first.
void UserDataService::UseItemsInStorage(ItemID id, std::int32_t value) {
    Record()->mStorage.UseItemByID(id, value);
    Save(true);
}

std::int32_t UserDataService::CountItemsInStorage(ItemID id) const {
    return Record()->mStorage.GetCountItemByID(id);
}

void UserDataService::PlusCoin(std::int32_t getCoinCollect) {
    ::UserData& data = *Record();
    data.CurrentCoin = SaturatingAdd(data.CurrentCoin, getCoinCollect);
    data.LastCoinAdd = getCoinCollect;
    SetDirty();
    Engine::Log::Info("Plus coin" + std::to_string(data.CurrentCoin));
}

void UserDataService::MinusCoin(std::int32_t minuteCoinCollect) {
    ::UserData& data = *Record();
    // Negated in 64 bits, because the smallest 32-bit number has no positive counterpart. Taking
    // 50 from a balance of 30 leaves 0, while LastCoinAdd still records -50.
    data.CurrentCoin = SaturatingAdd(data.CurrentCoin, -std::int64_t{minuteCoinCollect});
    data.LastCoinAdd = SaturatingAdd(0, -std::int64_t{minuteCoinCollect});
    if (data.CurrentCoin < 0) data.CurrentCoin = 0;
    SetDirty();
}

// Only a stored 1 counts as on; a missing key reads as off.
bool UserDataService::IsFlagSet(std::string_view key) {
    return PlayerPrefsHelper::GetInt(key, 0) == 1;
}

// Flags live in the preferences beside the record, so they are saved here and not through Save.
void UserDataService::SetFlag(std::string_view key, bool on) {
    PlayerPrefsHelper::SetInt(key, on ? 1 : 0);
    PlayerPrefsHelper::Save();
}

// The result points into the caller's list and lasts only as long as that list is unchanged. Null
// means the sub-level lies outside it.
const LevelMapConfig* UserDataService::PlayedMap(const std::vector<LevelMapConfig>& maps) const {
    int subLevel = Record()->SubLevel;
    if (subLevel < 0 || subLevel >= static_cast<int>(maps.size())) return nullptr;
    return &maps[static_cast<size_t>(subLevel)];
}

bool UserDataService::IsEndMap(const std::vector<LevelMapConfig>& playedMaps) const {
    const LevelMapConfig* map = PlayedMap(playedMaps);
    // Falls back to the config manager's map when the list has none for this sub-level.
    if (!map && GameConfigManager::HasInstance())
        map = GameConfigManager::Instance()->GetMapContain();
    return map && map->IsEnd;
}

int UserDataService::GetMoneyMap(int carPass, const std::vector<LevelMapConfig>& playedMaps) const {
    const LevelMapConfig* map = PlayedMap(playedMaps);
    if (!map) {
        Engine::Log::Error("GetMoneyMap: no map is being played for sub-level " +
                           std::to_string(Record()->SubLevel) + "; paying 0 coins");
        return 0;
    }
    float multiplier = static_cast<float>(IsX3Reward() ? carPass + 2 : carPass);
    // The fraction is dropped from the total, not per car: 5 cars at 1.5 coins make 7.5 and pay 7.
    return static_cast<int>(map->MoneyPerCar * multiplier);
}

// Month first and without padding, as in 3/5/2026 for the fifth of March. The time of day is lost.
std::string UserDataService::FormatShortDate(Clock::time_point time) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
    return std::to_string(static_cast<unsigned>(day.month())) + "/" +
           std::to_string(static_cast<unsigned>(day.day())) + "/" +
           std::to_string(static_cast<int>(day.year()));
}

// Accepts exactly what FormatShortDate writes. 25/12/2026 fails for its month and 2/30/2026 for
// its day, but a day-first 5/3/2026 is read as the third of May.
std::optional<UserDataService::Clock::time_point> UserDataService::ParseShortDate(
    std::string_view text) {
    int parts[3] = {0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at == end || *at != '/') return std::nullopt;
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc{} || next == at) return std::nullopt;
        at = next;
    }
    // Signs are checked before the casts to unsigned, since from_chars also accepts a minus.
    if (at != end || parts[0] <= 0 || parts[1] <= 0) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{parts[2]},
                                          std::chrono::month{static_cast<unsigned>(parts[0])},
                                          std::chrono::day{static_cast<unsigned>(parts[1])}};
    if (!day.ok()) return std::nullopt;
    return Clock::time_point{std::chrono::sys_days{day}};
}

void UserDataService::StoreFirstPlay(Clock::time_point now) {
    // Memory keeps the exact time but the store only the date, so later runs count from midnight.
    // A first play at 18:00 gives 0.08 days at 20:00 in the same run and 0.83 after a restart.
    dateUserLogined = now;
    PlayerPrefsHelper::SetString(DAY_USER_PLAYED, FormatShortDate(now));
    PlayerPrefsHelper::Save();
}

double UserDataService::DayUserPlayed() {
    const Clock::time_point now = Clock::now();
    if (!PlayerPrefsHelper::HasKey(DAY_USER_PLAYED)) StoreFirstPlay(now);
    // The stored date is parsed at most once per run. After a first play it is already set by
    // StoreFirstPlay, so this step is skipped.
    if (!dateUserLogined) {
        std::string stored = PlayerPrefsHelper::GetString(DAY_USER_PLAYED, FormatShortDate(now));
        dateUserLogined = ParseShortDate(stored);
        if (!dateUserLogined) {
            // A date written under another region setting: counted as a first play.
            Engine::Log::Error("Stored first-play date \"" + stored +
                               "\" is not a date; counting from now");
            StoreFirstPlay(now);
        }
    }
    // Fractions are kept: 36 hours give 1.5.
    const double days =
        std::chrono::duration<double, std::chrono::days::period>(now - *dateUserLogined).count();
    Engine::Log::Info("====> DayUserPlayed:: " + std::to_string(days));
    return days;
}

void UserDataService::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate instance must not replace the hooks of the registered one.
    if (!IsRegisteredInstance()) return;
    SaveFailureNotice::Install();
    AnalyticService::SetPlayerLevelSource([this] {
        return PlayerLevel{Record()->Level, Record()->SubLevel, DayUserPlayed()};
    });
}

void UserDataService::OnDestroy() {
    if (IsRegisteredInstance()) {
        // The source captured this object, so it has to be cleared before the object goes away.
        // The check above keeps a destroyed duplicate from removing hooks still in use.
        AnalyticService::SetPlayerLevelSource({});
        SaveFailureNotice::Uninstall();
    }
    SingletonBehaviour::OnDestroy();
}
