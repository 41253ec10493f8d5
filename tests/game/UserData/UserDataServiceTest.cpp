// The record service: start-up, progress, coins, inventory writes, map coins, the flags and
// the first-play date kept beside the record.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameplayManager.h"
#include "support/LogCapture.h"
#include "tests/game/UserData/UserDataFixture.h"

using Corvane::Utils::StorageDataBase;
using Engine::LogLevel;
using Engine::PlayerPrefs;
using Engine::Testing::LogCapture;

namespace {

// Reads what the service last handed to PlayerPrefs, not the live record. Comparing it with
// user.Record() tells a change that was written from one that is still waiting.
UserData StoredRecord() {
    return StorageDataBase::FromJSonString<UserData>(PlayerPrefs::GetString("USER_DATA_PREF", ""));
}

using ServiceTest = UserDataFixture;

TEST_F(ServiceTest, FirstStartGivesANewRecordWrittenOnlyByTheFirstWrite) {
    UserDataService& user = StartService();
    ASSERT_TRUE(user.IsInited());
    EXPECT_TRUE(user.IsNewUser());
    // Comparing the JSON covers every stored field at once, so a field added to the record later
    // is checked here too.
    EXPECT_EQ(user.Record()->ToJSonString(), UserData{}.ToJSonString());
    EXPECT_FALSE(PlayerPrefs::HasKey("USER_DATA_PREF"));
    user.Save(true);
    EXPECT_EQ(Stored(), UserData{}.ToJSonString());
}

// Loading keeps the level, coins and items but sets SubLevel from 1 to 0, and only in memory: the
// stored text still says 1 until something else causes a write.
TEST_F(ServiceTest, ARestartCarriesProgressButStartsTheLevelAtItsFirstMap) {
    UserData saved;
    saved.Level = 4;
    saved.SubLevel = 1;
    saved.CurrentCoin = 75;
    saved.mStorage.AddItemByID(ItemID::BoosterHint, 2);
    PlayerPrefs::SetString("USER_DATA_PREF", saved.ToJSonString());

    UserDataService& user = StartService();
    EXPECT_EQ(user.GetLevelByUserData(), 4);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
    EXPECT_EQ(user.Record()->CurrentCoin, 75);
    EXPECT_EQ(user.CountItemsInStorage(ItemID::BoosterHint), 2);
    EXPECT_EQ(StoredRecord().SubLevel, 1);  // the reset waits for the next write
}

// Until Init has loaded the stored record, the service holds a default one. Writing that would
// wipe the player's progress, so even an inventory change and a trip to the background, which
// normally save, must leave the text alone.
TEST_F(ServiceTest, BeforeInitTheRecordIsUsableButNeverWritten) {
    PlayerPrefs::SetString("USER_DATA_PREF", R"({"Level":8})");
    UserDataService& user = StartService(false);
    user.Level = 3;  // the level fields are the record's
    user.SubLevel = 2;
    EXPECT_EQ(user.Record()->Level, 3);
    EXPECT_EQ(user.GetSubLevelByUserData(), 2);
    user.AddItemsToStorage(ItemID::BoosterHint, 1);
    user.OnApplicationPause(true);
    EXPECT_EQ(Stored(), R"({"Level":8})");

    // The load replaces the level 3 set above. No frame is stepped here, so it has to happen in
    // the part of Init that runs straight from StartCoroutine.
    user.StartCoroutine(user.Init());
    EXPECT_EQ(static_cast<int>(user.Level), 8);
}

// Level and SubLevel on the service act on its record. A copy has to point them at its own record,
// or writing 9 through the copy would change the level 4 of the original.
TEST_F(ServiceTest, ACopysLevelFieldsAreItsOwn) {
    UserDataService& user = StartService();
    user.Level = 4;
    UserDataService copy(user);
    copy.Level = 9;
    // Assigning one field to the other passes the value: SubLevel becomes 9 and stays a separate
    // field.
    copy.SubLevel = copy.Level;
    EXPECT_EQ(copy.Record()->Level, 9);
    EXPECT_EQ(copy.GetSubLevelByUserData(), 9);
    EXPECT_EQ(user.GetLevelByUserData(), 4);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
}

TEST_F(ServiceTest, InventoryChangesAreWrittenAtOnce) {
    UserDataService& user = StartService();
    user.AddItemsToStorage(ItemID::BoosterHint, 3);
    EXPECT_EQ(StoredRecord().mStorage.GetCountItemByID(ItemID::BoosterHint), 3);
    user.AddItemsToStorage(ItemID::BoosterHint, 2);
    // The second add joins the existing entry, 3 + 2 = 5, instead of appending another one with
    // the same ID.
    ASSERT_EQ(StoredRecord().mStorage.ListItems.size(), 1u);
    EXPECT_EQ(StoredRecord().mStorage.GetCountItemByID(ItemID::BoosterHint), 5);

    // Using all five removes the entry from the stored list; it does not stay behind with a count
    // of zero.
    user.UseItemsInStorage(ItemID::BoosterHint, 5);
    EXPECT_EQ(user.CountItemsInStorage(ItemID::BoosterHint), 0);
    EXPECT_TRUE(StoredRecord().mStorage.ListItems.empty());
}

TEST_F(ServiceTest, CoinsNeverGoNegativeAndWaitForTheNextWrite) {
    LogCapture log;
    UserDataService& user = StartService();
    // Puts the starting values in the store, which the checks further down use to show that none
    // of the coin calls wrote anything.
    user.Save(true);
    user.Record()->CurrentCoin = 30;
    user.MinusCoin(50);
    EXPECT_EQ(user.Record()->CurrentCoin, 0);
    // LastCoinAdd keeps the amount asked for, -50, although only 30 coins were there to take.
    EXPECT_EQ(user.Record()->LastCoinAdd, -50);
    user.PlusCoin(25);
    EXPECT_EQ(user.Record()->CurrentCoin, 25);
    EXPECT_EQ(user.Record()->LastCoinAdd, 25);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Plus coin25"));
    user.MinusCoin(10);
    EXPECT_EQ(user.Record()->CurrentCoin, 15);
    EXPECT_EQ(user.Record()->LastCoinAdd, -10);

    user.PlusMoneyLevel(12);
    user.PlusMoneyLevel(3);
    EXPECT_EQ(user.GetMoneyLevel(), 15);
    user.SetNoAdsActive(true);
    EXPECT_TRUE(user.NoAdsActive());
    EXPECT_EQ(StoredRecord().CurrentCoin, UserData::kStartCoins);
    EXPECT_EQ(StoredRecord().moneyOfLevel, 0);
    user.ClearMoneyLevel();
    EXPECT_EQ(user.GetMoneyLevel(), 0);
}

// Each change is written by the next save of any kind: the end-of-map one, the periodic check
// or the orderly quit, none of them forced.
TEST_F(ServiceTest, EveryCoinAndLevelMoneyChangeReachesTheNextSave) {
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // change and its own check.
    struct Case {
        const char* what;
        void (*change)(UserDataService&);
        bool (*stored)(const UserData&);
    };
    // The rows share one service and run in order, so the amounts add up: +40 and then -15 leaves
    // the start plus 25. Level money has to be raised to 30 before the payout row, or its check
    // for zero would pass without any change.
    const Case cases[] = {
        {"coins in", [](UserDataService& u) { u.PlusCoin(40); },
         [](const UserData& d) { return d.CurrentCoin == UserData::kStartCoins + 40; }},
        {"coins out", [](UserDataService& u) { u.MinusCoin(15); },
         [](const UserData& d) { return d.CurrentCoin == UserData::kStartCoins + 25; }},
        {"level money", [](UserDataService& u) { u.PlusMoneyLevel(30); },
         [](const UserData& d) { return d.moneyOfLevel == 30; }},
        {"level money paid out", [](UserDataService& u) { u.ClearMoneyLevel(); },
         [](const UserData& d) { return d.moneyOfLevel == 0; }},
        {"bonus", [](UserDataService& u) { u.SetX3Reward(); },
         [](const UserData& d) { return d.isX3Money; }},
        {"no ads", [](UserDataService& u) { u.SetNoAdsActive(true); },
         [](const UserData& d) { return d.IsNoAds; }},
    };
    UserDataService& user = StartService();
    user.Save(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(user);
        // An unforced save writes only a record marked as changed, so a coin call that forgot to
        // mark it would fail here.
        user.Save(false);
        EXPECT_TRUE(c.stored(StoredRecord()));
    }
    user.PlusCoin(5);
    scene.NotifyApplicationQuit();  // an orderly exit, with no trip to the background first
    // The 25 left over from the table plus the 5 just added.
    EXPECT_EQ(StoredRecord().CurrentCoin, UserData::kStartCoins + 30);
}

// ---- Progress through the catalogue ---------------------------------------------------------

class ProgressTest : public ServiceTest {
protected:
    // Both managers are put in the scene before a test starts the service, which looks up the last
    // level and the maps through them.
    ProgressTest() {
        catalogue = &GameConfigManager::Create(scene);
        catalogue->LevelConfig.LevelConfigs.clear();  // whatever it loaded on waking
        // A hundred levels with one default map each, so the last level is known to be 100
        // whatever the packaged catalogue holds.
        for (int level = 1; level <= 100; ++level) {
            catalogue->LevelConfig.LevelConfigs.push_back({level, {LevelMapConfig{}}});
        }
        play = &GameplayManager::Create(scene);
    }
    GameConfigManager* catalogue = nullptr;
    GameplayManager* play = nullptr;
};

TEST_F(ProgressTest, LevelsAdvanceToOnePastTheLastAndStopThere) {
    UserDataService& user = StartService();
    EXPECT_EQ(user.GetMaxLevel(), 100);
    user.Level = 100;
    user.SubLevel = 2;
    user.SetNextLevel();
    // 101 is a level the catalogue does not have; it stands for having finished them all.
    EXPECT_EQ(user.GetLevelByUserData(), 101);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
    EXPECT_EQ(StoredRecord().Level, 101);

    // With the key gone, any write by the next call would bring it back, which makes a needless
    // save visible.
    PlayerPrefs::DeleteKey("USER_DATA_PREF");
    user.SetNextLevel();
    EXPECT_EQ(user.GetLevelByUserData(), 101);
    EXPECT_FALSE(PlayerPrefs::HasKey("USER_DATA_PREF"));  // nothing changed, nothing written
}

TEST_F(ProgressTest, SubLevelStepsAreWrittenAndAResetRebuildsEveryMap) {
    UserDataService& user = StartService();
    user.SetNextSubLevel();
    user.SetNextSubLevel();
    EXPECT_EQ(StoredRecord().SubLevel, 2);

    play->SetNextMap();
    // RestartLevel is handed only the service, yet it must also set the flag on the manager in the
    // scene and write the reset, unlike ResetLevelData below.
    GameplayManager::RestartLevel(user);
    EXPECT_TRUE(play->IsInitAllMap);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
    EXPECT_EQ(StoredRecord().SubLevel, 0);

    user.Level = 7;
    user.SubLevel = 1;
    // Level 7 is stored first so that the reset to level 1 in memory can be told apart from the
    // text in the store.
    user.Save(true);
    user.ResetLevelData();
    EXPECT_EQ(user.GetLevelByUserData(), 1);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
    EXPECT_EQ(StoredRecord().Level, 7);  // not written
}

TEST_F(ProgressTest, MapCoinsPayTheBonusAsTwoMoreCars) {
    UserDataService& user = StartService();
    LevelMapConfig map;
    map.MoneyPerCar = 2.5f;
    // SubLevel is the index into this list, so 1 picks the map that pays 2.5 per car.
    play->listMapData = {LevelMapConfig{}, map};
    user.SubLevel = 1;
    // Four cars at 2.5 pay 10. With the bonus they count as six, which pays 15, not three times
    // the sum; one car counts as three and pays 7.5, cut to 7.
    EXPECT_EQ(user.GetMoneyMap(4, play->listMapData), 10);
    user.SetX3Reward();
    EXPECT_EQ(user.GetMoneyMap(4, play->listMapData), 15);
    EXPECT_EQ(user.GetMoneyMap(1, play->listMapData), 7);  // 7.5 truncated
    user.ClearX3Reward();
    EXPECT_FALSE(user.IsX3Reward());

    LogCapture log;
    // The list holds two maps, so index 2 is past its end: the call pays nothing and logs instead
    // of reading out of bounds.
    user.SubLevel = 2;
    EXPECT_EQ(user.GetMoneyMap(4, play->listMapData), 0);
    EXPECT_TRUE(log.Mentions("GetMoneyMap"));
}

TEST_F(ProgressTest, TheEndOfLevelFlagComesFromThePlayedMapElseTheCatalogue) {
    UserDataService& user = StartService();
    catalogue->LevelConfig.LevelConfigs[0].LevelMapConfigs[0].IsEnd = true;
    EXPECT_TRUE(user.IsEndMap(play->listMapData));  // no map being played: the catalogue's first

    play->listMapData.resize(2);
    play->listMapData[1].IsEnd = true;
    // The map being played decides once there is one: its flag is off at index 0, although the
    // catalogue's first map still has it on.
    EXPECT_FALSE(user.IsEndMap(play->listMapData));
    user.SubLevel = 1;
    EXPECT_TRUE(user.IsEndMap(play->listMapData));

    play->listMapData.clear();
    // With neither a played map nor a level in the catalogue, the answer is false.
    catalogue->LevelConfig.LevelConfigs.clear();
    EXPECT_FALSE(user.IsEndMap(play->listMapData));
}

// ---- Keys beside the record ---------------------------------------------------------------

TEST_F(ServiceTest, UnlockFlagsAreOnOnlyForAStoredOne) {
    // Pointers to the getter and setter let one loop put both flags through the same checks.
    struct Flag {
        const char* key;
        bool (UserDataService::*read)() const;
        void (UserDataService::*write)(bool);
    };
    const Flag flags[] = {
        {"IS_UNLOCK_HINT", &UserDataService::IsUnlockBoosterHint,
         &UserDataService::SetUnlockBoosterHint},
        {"IS_UNLOCK_HELICOPTER", &UserDataService::IsUnlockBoosterHelicopter,
         &UserDataService::SetUnlockBoosterHelicopter},
    };
    UserDataService& user = StartService();
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        EXPECT_FALSE((user.*flag.read)());
        // Only a stored 1 means on. Other non-zero values read as off, so the getter cannot simply
        // test for non-zero.
        for (int stored : {0, 2, -1}) {
            PlayerPrefs::SetInt(flag.key, stored);
            EXPECT_FALSE((user.*flag.read)()) << stored;
        }
        (user.*flag.write)(true);
        EXPECT_EQ(PlayerPrefs::GetInt(flag.key, 0), 1);
        EXPECT_TRUE((user.*flag.read)());
        // The setter saves by itself, so an unlock does not wait for the next record save.
        EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
        (user.*flag.write)(false);
        // The default of -5 tells a stored 0 from a missing key; a setter that deleted the key
        // would fail here.
        EXPECT_EQ(PlayerPrefs::GetInt(flag.key, -5), 0);
        EXPECT_FALSE((user.*flag.read)());
    }
}

TEST_F(ServiceTest, TheFirstReadOfDaysPlayedStoresTodayAndCountsFromNow) {
    LogCapture log;
    UserDataService& user = StartService();
    const auto now = UserDataService::Clock::now();
    double days = user.DayUserPlayed();
    EXPECT_GE(days, 0.0);
    // A hundredth of a day is a little over 14 minutes, ample room for a slow run, yet far below
    // the part of a day that counting from midnight would usually give.
    EXPECT_LT(days, 0.01);
    EXPECT_EQ(PlayerPrefs::GetString("DAY_USER_PLAYED", ""), UserDataService::FormatShortDate(now));
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    EXPECT_TRUE(log.Has(LogLevel::Info, "====> DayUserPlayed:: "));

    // Cached for the run: a different stored date is not read again.
    PlayerPrefs::SetString("DAY_USER_PLAYED",
                           UserDataService::FormatShortDate(now - std::chrono::hours(72)));
    // Reading the stored date again would give at least three days.
    EXPECT_LT(user.DayUserPlayed(), 0.01);
}

TEST_F(ServiceTest, ALaterRunCountsFromMidnightOfTheStoredDay) {
    const auto now = UserDataService::Clock::now();
    PlayerPrefs::SetString("DAY_USER_PLAYED",
                           UserDataService::FormatShortDate(now - std::chrono::hours(24)));
    UserDataService& user = StartService();
    double days = user.DayUserPlayed();
    // The stored date has no time of day, so 24 hours back becomes yesterday's midnight. At 18:00
    // that is 1.75 days ago; at any hour it is at least one day and less than two.
    EXPECT_GE(days, 1.0);
    EXPECT_LT(days, 2.0);
}

TEST_F(ServiceTest, AnUnreadableStoredDateCountsAsAFirstPlay) {
    LogCapture log;
    // Dots instead of slashes do not parse. The text goes to the log and today's date takes its
    // place, so the next run has a date it can read.
    PlayerPrefs::SetString("DAY_USER_PLAYED", "23.12.2026");
    UserDataService& user = StartService();
    const auto now = UserDataService::Clock::now();
    EXPECT_LT(user.DayUserPlayed(), 0.01);
    EXPECT_TRUE(log.Mentions("23.12.2026"));
    EXPECT_EQ(PlayerPrefs::GetString("DAY_USER_PLAYED", ""), UserDataService::FormatShortDate(now));
}

TEST(ShortDate, ReadsOnlyRealMonthDayYearDates) {
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    const UserDataService::Clock::time_point newYear = sys_days{2027y / 1 / 1};
    // The time of day is dropped, not rounded, so 23:00 still belongs to the 1st. Month and day
    // are written without leading zeros.
    EXPECT_EQ(UserDataService::FormatShortDate(newYear + 23h), "1/1/2027");
    EXPECT_EQ(UserDataService::ParseShortDate("1/1/2027"), newYear);
    // Leading zeros are accepted when reading, and 29 February is real in 2028, a leap year; the
    // same day in 2027 is refused below.
    EXPECT_EQ(UserDataService::ParseShortDate("02/29/2028"), sys_days{2028y / 2 / 29});
    // Besides impossible dates, the text must match to its end: a missing year, a trailing letter
    // or another separator gives no date at all.
    for (const char* bad :
         {"", "2/29/2027", "13/1/2027", "0/1/2027", "1/1", "1/1/2027x", "1-1-2027", "a/b/c"}) {
        EXPECT_FALSE(UserDataService::ParseShortDate(bad)) << bad;
    }
}

}  // namespace
