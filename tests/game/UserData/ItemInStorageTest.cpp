// The inventory display: count label, booster looks by holding and coins, and refreshes by
// message only while active.
#include <gtest/gtest.h>

#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/UserData/ItemInStorage.h"
#include "tests/game/UserData/UserDataFixture.h"

using Corvane::Message;
using Corvane::MessageBus;
using Corvane::MessageBusType;

namespace {

// Tests one inventory item wired by hand to a state switcher and two labels, on top of a started
// user data service. Each test prepares the player's record or the item's fields while the object
// is inactive, then activates it through Show and reads the labels and the switcher's state.
// Announce sends the refresh message for the cases where the holding changes after the item is
// already up.
class ItemInStorageTest : public UserDataFixture {
protected:
    ItemInStorageTest() : user(StartService()) {
        MessageBus::Create(scene).Initialize();
        Engine::GameObject& object = scene.CreateGameObject("Item");
        // Kept inactive until Show, so the switcher, labels, id and price below are in place
        // before the item first refreshes.
        object.SetActive(false);
        item = &object.AddComponent<ItemInStorage>();
        switcher = &object.AddComponent<Engine::VisualStateSwitcher>();
        // Four blank states make indices 0 to 3 valid; the tests read only the index, so the
        // states need no content.
        for (int i = 0; i < 4; ++i)
            switcher->AddState(Engine::VisualStateSwitcher::State{});
        item->vsItemState = switcher;
        item->itemCount = &scene.CreateGameObject("Count").AddComponent<Engine::Text>();
        item->moneyTxt = &scene.CreateGameObject("Price").AddComponent<Engine::Text>();
        item->id = static_cast<int>(ItemID::BoosterHint);
        item->moneyUseForItem = 150;
    }
    void Show() { item->gameObject().SetActive(true); }
    static void Announce() {
        MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::RefreshItemStorage));
    }

    UserDataService& user;
    ItemInStorage* item = nullptr;
    Engine::VisualStateSwitcher* switcher = nullptr;
};

TEST_F(ItemInStorageTest, BoosterLooksFollowTheHoldingAndTheCoins) {
    struct Case {
        const char* name;
        int held;  // negative: a debt entry
        int coins;
        int state;
        const char* count;
        const char* price;
    };
    // With a price of 150, coins of 150 are enough and 149 are not. The debt row has 500 coins,
    // yet shows no price and stays at state 2: a negative holding updates only the count.
    const Case cases[] = {
        {"held", 2, 0, ItemInStorage::kStateHeld, "2", ""},
        {"none, affordable", 0, 150, ItemInStorage::kStateForSale, "0", "150"},
        {"none, too dear", 0, 149, ItemInStorage::kStateTooDear, "0", ""},
        {"a debt keeps the look", -1, 500, 2, "-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding the item first makes the later Show a new activation, so every case refreshes
        // from its own record.
        item->gameObject().SetActive(false);
        user.Record()->mStorage = Storage{};
        if (c.held > 0) user.AddItemsToStorage(ItemID::BoosterHint, c.held);
        // A debt is written straight into the list as an entry of -1, leaving the service's add
        // call to the positive holdings.
        if (c.held < 0) user.Record()->mStorage.ListItems.emplace_back(ItemID::BoosterHint, c.held);
        user.Record()->CurrentCoin = c.coins;
        item->moneyTxt->text.clear();
        switcher->SetState(2);  // a look no refresh picks: a debt leaves it in place
        Show();
        EXPECT_EQ(switcher->CurrentState(), c.state);
        EXPECT_EQ(item->itemCount->text, c.count);
        EXPECT_EQ(item->moneyTxt->text, c.price);
    }
}

TEST_F(ItemInStorageTest, CoinsShowOnlyTheirCount) {
    item->id = static_cast<int>(ItemID::Money);
    item->itemCount = nullptr;  // a count label is optional
    Show();
    // No state was ever set on this switcher, so -1 shows that the refresh left it alone for
    // coins.
    EXPECT_EQ(switcher->CurrentState(), -1);
    EXPECT_TRUE(item->moneyTxt->text.empty());
}

TEST_F(ItemInStorageTest, RefreshesOnTheMessageOnlyWhileActive) {
    Show();
    EXPECT_EQ(item->itemCount->text, "0");
    user.AddItemsToStorage(ItemID::BoosterHint, 3);
    Announce();
    EXPECT_EQ(item->itemCount->text, "3");
    EXPECT_EQ(switcher->CurrentState(), ItemInStorage::kStateHeld);

    // The fourth booster is added while the item is hidden: the label stays at 3 after the message
    // and becomes 4 on activation alone.
    item->gameObject().SetActive(false);
    user.AddItemsToStorage(ItemID::BoosterHint, 1);
    Announce();
    EXPECT_EQ(item->itemCount->text, "3");
    Show();  // and catches up when shown again
    EXPECT_EQ(item->itemCount->text, "4");
}

TEST_F(ItemInStorageTest, WaitsForTheRecordToBeLoaded) {
    // The fixture's service is destroyed and a frame stepped before another is started; the user
    // reference must not be used after this.
    scene.Destroy(&user.gameObject());
    scene.Step(1.0f / 60);
    UserDataService& fresh = StartService(false);
    fresh.AddItemsToStorage(ItemID::BoosterHint, 2);
    Show();
    EXPECT_TRUE(item->itemCount->text.empty());
    EXPECT_EQ(switcher->CurrentState(), -1);
}

}  // namespace
