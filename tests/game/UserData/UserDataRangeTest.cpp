// Stored values out of range are put back in range when read, with the stored text kept aside;
// coin arithmetic stops at the ends of its range.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <string>

#include "support/LogCapture.h"
#include "tests/game/UserData/UserDataFixture.h"

using Engine::PlayerPrefs;

namespace {

using RangeTest = UserDataFixture;

// The key where the service leaves the stored text exactly as it was found, before a repaired or
// fresh record can replace it.
constexpr const char* kBackup = "USER_DATA_PREF_BACKUP";

TEST_F(RangeTest, OutOfRangeValuesAreRepairedAndTheStoredTextKept) {
    struct Case {
        const char* stored;
        int level, coins;
    };
    // Too low goes to the lower end (Level -5 to 1, coins -3 to 0) and 3000000 to kMaxLevel.
    // Numbers that do not fit an int, such as 1e30 or 4000000000, give level 1 rather than the
    // maximum. Coins missing from the text take the starting amount, and an odd inventory entry
    // leaves Level 2 as it was.
    const Case cases[] = {
        {R"({"Level":-5,"CurrentCoin":10})", 1, 10},
        {R"({"Level":0})", 1, UserData::kStartCoins},
        {R"({"Level":1e30,"CurrentCoin":50})", 1, 50},
        {R"({"Level":4000000000})", 1, UserData::kStartCoins},
        {R"({"Level":7,"CurrentCoin":-3})", 7, 0},
        {R"({"Level":3000000})", UserData::kMaxLevel, UserData::kStartCoins},
        {R"({"Level":2,"mStorage":{"ListItems":[{"ID":1e30,"Count":2.5}]}})", 2,
         UserData::kStartCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::Testing::LogCapture log;
        // Without this a backup from the case before would still be in the store.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("USER_DATA_PREF", c.stored);
        UserDataService& user = StartService();
        EXPECT_EQ(user.Record()->Level, c.level);
        EXPECT_EQ(user.Record()->CurrentCoin, c.coins);
        EXPECT_EQ(PlayerPrefs::GetString(kBackup), c.stored);
        EXPECT_TRUE(log.Mentions("kept under \"USER_DATA_PREF_BACKUP\""));
        scene.Destroy(&user.gameObject());
        scene.Step(1.0f / 60);
    }
}

TEST_F(RangeTest, ARecordInRangeLeavesNoBackup) {
    // 2147483647 is the largest 32-bit value and still counts as in range, so reading it must not
    // trigger a repair.
    PlayerPrefs::SetString("USER_DATA_PREF", R"({"Level":12,"CurrentCoin":2147483647})");
    UserDataService& user = StartService();
    EXPECT_EQ(user.Record()->Level, 12);
    EXPECT_FALSE(PlayerPrefs::HasKey(kBackup));
}

TEST_F(RangeTest, ARecordStoredAsABlobIsKeptBeforeAFreshOneReplacesIt) {
    // The UPDATE below needs a row to change, so one is stored and saved to the file first.
    PlayerPrefs::SetString("USER_DATA_PREF", "placeholder");
    PlayerPrefs::Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / std::string(PlayerPrefs::kFileName)).c_str(), &db), SQLITE_OK);
    // The X'...' literal makes SQLite hold the value as a blob instead of text. Its last byte,
    // 0xFF, is never valid in UTF-8, so the backup has to keep raw bytes.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value = X'7B224C6576656C223A397DFF' "
                           "WHERE key = 'USER_DATA_PREF'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Drops the open store, so that the service reads the changed row and not the placeholder set
    // earlier.
    PlayerPrefs::Reset();
    UserDataService& user = StartService();
    EXPECT_TRUE(user.IsNewUser());
    user.Save(true);
    EXPECT_EQ(PlayerPrefs::GetString(kBackup), std::string("{\"Level\":9}\xff"));
}

TEST_F(RangeTest, CoinsStopAtTheEndsOfTheirRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    UserDataService& user = StartService();
    user.Record()->CurrentCoin = kMax - 1;
    user.PlusCoin(100);
    EXPECT_EQ(user.Record()->CurrentCoin, kMax);
    // The lowest 32-bit value has no positive counterpart in 32 bits: taking it away means adding
    // 2147483648, one more than kMax. Both the balance and LastCoinAdd stop at kMax.
    user.MinusCoin(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(user.Record()->CurrentCoin, kMax);
    EXPECT_EQ(user.Record()->LastCoinAdd, kMax);
    user.Record()->moneyOfLevel = kMax;
    user.PlusMoneyLevel(5);
    EXPECT_EQ(user.GetMoneyLevel(), kMax);
}

}  // namespace
