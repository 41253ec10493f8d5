// The single service over the player record: level progress, coins, inventory, the per-level
// coin count, and the first-play date and booster unlock flags kept beside the record.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Routine.h"
#include "framework/GameData/UserDataServiceBase.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/RecordField.h"
#include "game/UserData/UserData.h"

struct LevelMapConfig;

class UserDataService : public Corvane::GameData::UserDataServiceBase<UserDataService, ::UserData> {
    UNJAM_COMPONENT(UserDataService)
public:
    using Base = Corvane::GameData::UserDataServiceBase<UserDataService, ::UserData>;
    using Clock = std::chrono::system_clock;

    static constexpr std::string_view DAY_USER_PLAYED = "DAY_USER_PLAYED";
    static constexpr std::string_view IS_UNLOCK_HINT = "IS_UNLOCK_HINT";
    static constexpr std::string_view IS_UNLOCK_HELICOPTER = "IS_UNLOCK_HELICOPTER";

    // Until Init has loaded the stored record the service works on a fresh one, which is never
    // written (a write then would overwrite the player's stored progress).
    UserDataService();
    // A copy's level fields read its own record.
    UserDataService(const UserDataService& other);

    // The record's level position, read and written in place.
    RecordField<UserDataService, ::UserData, std::int32_t> Level{*this, &::UserData::Level};
    RecordField<UserDataService, ::UserData, std::int32_t> SubLevel{*this, &::UserData::SubLevel};

    // The record; never null (see the constructor).
    ::UserData* Record() { return &*userData; }
    const ::UserData* Record() const { return &*userData; }

    // Loads the record, then starts the level over at its first map (its coins so far go,
    // since the first map pays them again).
    Engine::Routine Init() override;
    // Skipped until Init has loaded the stored record.
    void Save(bool force) override;

    int GetLevelByUserData() const { return Record()->Level; }
    int GetSubLevelByUserData() const { return Record()->SubLevel; }
    void SetNextSubLevel();
    // The level play manager rebuilds every map on its next load; back to the first map, whose
    // coins the level pays again, so what the level had paid is cleared.
    void ResetSubLevel();
    // Up to one past the catalogue's last level, at its first map; written only when it
    // moved.
    void SetNextLevel();
    int GetMaxLevel() const;
    void ResetLevelData();  // level 1, first map; not written

    void AddItemsToStorage(ItemID id, std::int32_t value);
    void UseItemsInStorage(ItemID id, std::int32_t value);
    std::int32_t CountItemsInStorage(ItemID id) const;

    bool NoAdsActive() const { return Record()->IsNoAds; }
    void SetNoAdsActive(bool active) {
        Record()->IsNoAds = active;
        SetDirty();
    }

    // Coin, level-money and bonus changes are written by the next save of any kind.
    void PlusCoin(std::int32_t getCoinCollect);
    // Never leaves the balance below 0.
    void MinusCoin(std::int32_t minuteCoinCollect);

    bool IsUnlockBoosterHint() const { return IsFlagSet(IS_UNLOCK_HINT); }
    void SetUnlockBoosterHint(bool unlocked) { SetFlag(IS_UNLOCK_HINT, unlocked); }
    bool IsUnlockBoosterHelicopter() const { return IsFlagSet(IS_UNLOCK_HELICOPTER); }
    void SetUnlockBoosterHelicopter(bool unlocked) { SetFlag(IS_UNLOCK_HELICOPTER, unlocked); }

    // IsEnd of the current map: playedMaps[SubLevel] (the maps of the level being played),
    // else the first map of the catalogue; false when neither exists.
    bool IsEndMap(const std::vector<LevelMapConfig>& playedMaps) const;
    void SetX3Reward() { SetX3(true); }
    void ClearX3Reward() { SetX3(false); }
    bool IsX3Reward() const { return Record()->isX3Money; }

    // Coins for a finished map with carPass cars out; the bonus pays the last car twice more.
    int GetMoneyMap(int carPass, const std::vector<LevelMapConfig>& playedMaps) const;
    void PlusMoneyLevel(int moneyMap) {
        Record()->moneyOfLevel = SaturatingAdd(Record()->moneyOfLevel, moneyMap);
        SetDirty();
    }
    int GetMoneyLevel() const { return Record()->moneyOfLevel; }
    void ClearMoneyLevel() {
        Record()->moneyOfLevel = 0;
        SetDirty();
    }

    // value + change, held at the ends of the 32-bit range instead of wrapping.
    static std::int32_t SaturatingAdd(std::int32_t value, std::int64_t change);

    // Days since the first play, fractional: from the first read in the first run, from
    // midnight of the stored date in later runs. The first read stores the date.
    double DayUserPlayed();

    // The first-play date as stored: month/day/year.
    static std::string FormatShortDate(Clock::time_point time);
    // Midnight (UTC) of a stored date; none when the text is not a valid date.
    static std::optional<Clock::time_point> ParseShortDate(std::string_view text);

    // Tells analytics where the player is while this record is the live one.
    void Awake() override;
    void OnDestroy() override;

private:
    void SetX3(bool on) {
        Record()->isX3Money = on;
        SetDirty();
    }
    static bool IsFlagSet(std::string_view key);
    static void SetFlag(std::string_view key, bool on);
    // playedMaps[SubLevel]; null when there is no such map.
    const LevelMapConfig* PlayedMap(const std::vector<LevelMapConfig>& playedMaps) const;
    // Caches now as the first-play date and stores it.
    void StoreFirstPlay(Clock::time_point now);

    std::optional<Clock::time_point> dateUserLogined;  // first-play date, cached for the run
    bool loaded_ = false;                              // Init has read or made the record
};
