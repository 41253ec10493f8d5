// The stored player record and its inventory.
#include <gtest/gtest.h>

#include <string>

#include "game/UserData/UserData.h"

using Corvane::Utils::StorageDataBase;

namespace {

constexpr const char* kNewRecord =
    R"({"Level":1,"SubLevel":0,"EnableMusic":true,"EnableSound":true,"EnableHaptic":true,)"
    R"("IsNoAds":false,"IsUseSkipAdsTicket":false,"isX3Money":false,"moneyOfLevel":0,)"
    R"("mStorage":{"ListItems":[]},"DayClaimedDailyReward":-1,"CurrentCoin":200,"LastCoinAdd":0})";

TEST(UserDataRecord, ANewRecordIsStoredExactlyAsTheGameExpects) {
    EXPECT_EQ(UserData{}.ToJSonString(), kNewRecord);
}

TEST(UserDataRecord, InventoryEntriesAreWrittenByIdAndCountAndReadBack) {
    UserData record;
    record.mStorage.AddItemByID(ItemID::BoosterHint, 3);
    record.mStorage.AddItemByID(ItemID::BoosterHelicopter, 1);
    record.CurrentCoin = 35;
    std::string json = record.ToJSonString();
    EXPECT_NE(json.find(R"("mStorage":{"ListItems":[{"ID":1,"Count":3},{"ID":2,"Count":1}]})"),
              std::string::npos)
        << json;

    UserData back = StorageDataBase::FromJSonString<UserData>(json);
    EXPECT_EQ(back.ToJSonString(), json);
}

TEST(UserDataRecord, SetDefaultKeepsTheTicketAndTheDailyRewardDay) {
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
    UserData expected;
    expected.IsUseSkipAdsTicket = true;
    expected.DayClaimedDailyReward = 12;
    EXPECT_EQ(record.ToJSonString(), expected.ToJSonString());
}

// ---- Inventory ----------------------------------------------------------------------------

TEST(StorageInventory, AddingKeepsOneEntryPerItemInOrder) {
    Storage storage;
    EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHint), 0);
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHelicopter, 1), 1);
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHint, 3), 3);
    EXPECT_EQ(storage.AddItemByID(ItemID::BoosterHint, 2), 5);
    ASSERT_EQ(storage.ListItems.size(), 2u);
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
        if (c.held > 0) storage.AddItemByID(ItemID::BoosterHint, c.held);
        EXPECT_EQ(storage.UseItemByID(ItemID::BoosterHint, c.use), c.result);
        EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHint), c.countAfter);
        EXPECT_EQ(storage.ListItems.size(), c.entryAfter ? 2u : 1u);
        EXPECT_EQ(storage.GetCountItemByID(ItemID::BoosterHelicopter), 4);
    }
}

}  // namespace
