// The player's persisted record: level progress, coins, boosters, sound switches, no-ads.
#pragma once

#include <cstdint>

#include "framework/GameData/UserDataBase.h"
#include "game/UserData/DailyPuzzleRecord.h"
#include "game/UserData/Storage.h"

class UserData : public Corvane::GameData::UserDataBase {
public:
    static constexpr std::int32_t kStartCoins = 200;
    static constexpr std::int32_t kMaxLevel = 1'000'000;  // far past any catalogue

    std::int32_t Level = 1;     // from 1; one past the catalogue's last level once all are played
    std::int32_t SubLevel = 0;  // map index within the level
    bool EnableMusic = true;
    bool EnableSound = true;
    bool EnableHaptic = true;
    bool IsNoAds = false;
    bool IsUseSkipAdsTicket = false;
    bool isX3Money = false;         // the current map's triple-money bonus was earned
    std::int32_t moneyOfLevel = 0;  // coins of the level's maps so far, paid at the level's end
    Storage mStorage;
    std::int32_t DayClaimedDailyReward = -1;
    std::int32_t CurrentCoin = kStartCoins;
    std::int32_t LastCoinAdd = 0;   // the last coin change, for the coin display's animation
    DailyPuzzleRecord DailyPuzzle;  // last, so older records simply lack it

    CORVANE_STORAGE_FIELDS(Level, SubLevel, EnableMusic, EnableSound, EnableHaptic, IsNoAds,
                           IsUseSkipAdsTicket, isX3Money, moneyOfLevel, mStorage,
                           DayClaimedDailyReward, CurrentCoin, LastCoinAdd, DailyPuzzle)

    UserData() { SetDefault(); }

    // Back to a first start; the skip-ads ticket, the daily-reward day and the daily puzzle's
    // days are kept.
    void SetDefault();
    // A stored level below 1 or past kMaxLevel, a negative map index, balance or level coins,
    // or a daily-reward day below -1, is put back in range (logged).
    bool Repair() override;
};
