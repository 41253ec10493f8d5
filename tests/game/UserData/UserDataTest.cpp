// The stored player record and its inventory.
#include <gtest/gtest.h>

#include <string>

#include "game/UserData/UserData.h"

using Corvane::Utils::StorageDataBase;

namespace {

// A new record as stored before the daily puzzle's days joined it.
const std::string kRecordBeforeDaily =
    R"({"Level":1,"SubLevel":0,"EnableMusic":true,"EnableSound":true,"EnableHaptic":true,)"
    R"("IsNoAds":false,"IsUseSkipAdsTicket":false,"isX3Money":false,"moneyOfLevel":0,)"
    R"("mStorage":{"ListItems":[]},"DayClaimedDailyReward":-1,"CurrentCoin":200,"LastCoinAdd":0})";
// Cuts the closing brace off the older text and adds the new member with a brace of its own, so
// the two texts differ only in DailyPuzzle. It has to stay below kRecordBeforeDaily, since
// constants in a file are initialized in order.
const std::string kNewRecord = kRecordBeforeDaily.substr(0, kRecordBeforeDaily.size() - 1) +
                               R"(,"DailyPuzzle":{"Days":[],"DaysWon":0}})";

TEST(UserDataRecord, ANewRecordIsStoredExactlyAsTheGameExpects) {
    // Compared as text, so the order of the members and their spelling count as well as the
    // values.
    EXPECT_EQ(UserData{}.ToJSonString(), kNewRecord);
}

TEST(UserDataRecord, ARecordStoredBeforeTheDailyPuzzleLoadsWholeWithNoDaysPlayed) {
    std::string old = kRecordBeforeDaily;
    // 9 and 17 are the lengths of the pieces searched for. The opening quote in the pattern keeps
    // it from matching inside "SubLevel".
    old.replace(old.find("\"Level\":1"), 9, "\"Level\":27");
    old.replace(old.find("\"CurrentCoin\":200"), 17, "\"CurrentCoin\":345");
    UserData back = StorageDataBase::FromJSonString<UserData>(old);
    EXPECT_EQ(back.Level, 27);
    EXPECT_EQ(back.CurrentCoin, 345);
    EXPECT_TRUE(back.DailyPuzzle.Days.empty());
    EXPECT_EQ(back.DailyPuzzle.DaysWon, 0);
    // A daily member that is not a record is dropped, never the rest of the player's progress.
    std::string damaged = old;
    // Replaces the final brace, putting an array where an object belongs while the JSON as a whole
    // stays valid.
    damaged.replace(damaged.size() - 1, 1, R"(,"DailyPuzzle":[1,2]})");
    back = StorageDataBase::FromJSonString<UserData>(damaged);
    EXPECT_EQ(back.Level, 27);
    EXPECT_TRUE(back.DailyPuzzle.Days.empty());
}

// RecordWin returns true only when the day was not won before, which is what a payout can rest on.
// Plays are counted apart from wins, so the first day ends with two plays and the second with
// none.
TEST(DailyPuzzleRecordTest, EachDayPaysOnItsFirstWinOnly) {
    DailyPuzzleRecord record;
    record.RecordPlay("2026-12-26");
    EXPECT_FALSE(record.IsWon("2026-12-26"));
    EXPECT_TRUE(record.RecordWin("2026-12-26"));
    record.RecordPlay("2026-12-26");
    EXPECT_FALSE(record.RecordWin("2026-12-26"));  // the same day again
    EXPECT_TRUE(record.RecordWin("2026-12-27"));   // won without a counted play still counts
    ASSERT_EQ(record.Days.size(), 2u);
    EXPECT_EQ(record.Days[0].Plays, 2);
    EXPECT_EQ(record.Days[1].Plays, 0);
    EXPECT_EQ(record.DaysWon, 2);

    DailyPuzzleRecord back =
        StorageDataBase::FromJSonString<DailyPuzzleRecord>(record.ToJSonString());
    // Writing the record read back gives the same text, so nothing is lost on the way through
    // storage.
    EXPECT_EQ(back.ToJSonString(), record.ToJSonString());
    EXPECT_TRUE(back.IsWon("2026-12-27"));
}

TEST(DailyPuzzleRecordTest, KeepsAYearOfDaysAndCountsEveryWin) {
    DailyPuzzleRecord record;
    // Four more than are kept, so day 0 to day 3 have to go.
    const int days = static_cast<int>(DailyPuzzleRecord::kKeptDays) + 4;
    for (int i = 0; i < days; ++i)
        record.RecordWin("day " + std::to_string(i));
    EXPECT_EQ(record.Days.size(), DailyPuzzleRecord::kKeptDays);
    EXPECT_EQ(record.Days.front().Date, "day 4");  // the oldest went first
    // DaysWon is a count of its own, not the length of the list, and so it still includes the four
    // days that were dropped.
    EXPECT_EQ(record.DaysWon, days);
}

TEST(UserDataRecord, InventoryEntriesAreWrittenByIdAndCountAndReadBack) {
    UserData record;
    record.mStorage.AddItemByID(ItemID::BoosterHint, 3);
    record.mStorage.AddItemByID(ItemID::BoosterHelicopter, 1);
    record.CurrentCoin = 35;
    std::string json = record.ToJSonString();
    // Items are stored by number, 1 for the hint and 2 for the helicopter. Renumbering ItemID
    // would turn a player's stored items into others.
    EXPECT_NE(json.find(R"("mStorage":{"ListItems":[{"ID":1,"Count":3},{"ID":2,"Count":1}]})"),
              std::string::npos)
        << json;

    UserData back = StorageDataBase::FromJSonString<UserData>(json);
    EXPECT_EQ(back.ToJSonString(), json);
}

TEST(UserDataRecord, SetDefaultKeepsTheTicketAndTheDailyRewardDay) {
    // Every field that SetDefault resets is first moved away from its default, so one it forgets
    // shows up in the JSON.
    UserData record;
    record.Level = 9;
    record.SubLevel = 2;
    record.CurrentCoin = 5;
    record.LastCoinAdd = -3;
    record.EnableMusic = record.EnableSound = record.EnableHaptic = false;
    record.IsNoAds = record.isX3Money = true;
    record.moneyOfLevel = 40;
    record.mStorage.AddItemByID(ItemID::BoosterHint, 2);
    record.IsUseSkipAdsTicket = true;
    record.DayClaimedDailyReward = 12;

    record.SetDefault();
    // A fresh record plus the two fields that survive; anything else left over makes the texts
    // differ.
    UserData expected;
    expected.IsUseSkipAdsTicket = true;
    expected.DayClaimedDailyReward = 12;
    EXPECT_EQ(record.ToJSonString(), expected.ToJSonString());
}

// ---- Inventory ----------------------------------------------------------------------------

TEST(StorageInventory, AddingKeepsOneEntryPerItemInOrder) {
    Storage storage;
    // Asking for an item that was never added gives 0.
    EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHint), 0);
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHelicopter, 1), 1);
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHint, 3), 3);
    // The return value is the new total, 3 + 2 = 5, not the amount added.
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHint, 2), 5);
    ASSERT_EQ(storage.ListItems.size(), 2u);
    // Entries stay in the order of their first add, not in ID order, and a later add to the hint
    // does not move it.
    EXPECT_EQ(storage.ListItems[0].ID, ItemID::BoosterHelicopter);
    EXPECT_EQ(storage.ListItems[1].ID, ItemID::BoosterHint);
    EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHint), 5);
}

TEST(StorageInventory, UsingAnItem) {
    struct Case {
        const char* name;
        int held;  // 0: no entry
        int use;
        bool result;
        int countAfter;
        bool entryAfter;
    };
    // Using more than is held still takes the amount: 2 - 5 leaves -3 in the entry and returns
    // false. False therefore does not mean that nothing changed; that holds only when the item has
    // no entry. Only a count of exactly 0 removes one.
    const Case cases[] = {
        {"part of the holding", 3, 1, true, 2, true},
        {"exactly the holding removes the entry", 3, 3, true, 0, false},
        {"more than held leaves a debt", 2, 5, false, -3, true},
        {"nothing held changes nothing", 0, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Storage storage;
        storage.AddItemByID(ItemID::BoosterHelicopter, 4);  // another item is left alone
        // Adding a count of 0 could create an entry, and this case needs the item to be absent.
        if (c.held > 0) storage.AddItemByID(ItemID::BoosterHint, c.held);
        EXPECT_EQ(storage.UseItemByID(ItemID::BoosterHint, c.use), c.result);
        EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHint), c.countAfter);
        // The helicopter entry is always there, so the size is 2 while the hint has an entry and 1
        // once it has none.
        EXPECT_EQ(storage.ListItems.size(), c.entryAfter ? 2u : 1u);
        EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHelicopter), 4);
    }
}

}  // namespace
