// Progress on disk before the game goes on, and a store that cannot be written told to the
// player once while every later save tries again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "game/Managers/GameplayManager.h"
#include "game/UserData/SaveFailureNotice.h"
#include "support/LogCapture.h"
#include "support/RecordingScreens.h"
#include "tests/game/UserData/UserDataFixture.h"

using Corvane::GUI::GUIName;
using Corvane::Utils::StorageDataBase;
using Engine::KeyValueStore;
using Engine::PlayerPrefs;

namespace {

// SaveFailureNotice keeps its shown state outside any one test, so it is reset on both sides: a
// notice left over from another test would hide the popup expected here, and one left behind would
// do the same to later tests.
class DurabilityTest : public UserDataFixture {
protected:
    DurabilityTest() { SaveFailureNotice::Reset(); }
    ~DurabilityTest() override { SaveFailureNotice::Reset(); }

    // The record as another process would read it from the file right now.
    UserData OnDisk() const {
        // A second store opened on the same file sees only what was written there. Reading through
        // PlayerPrefs could also return a value still waiting in memory.
        KeyValueStore reader(dir / std::string(PlayerPrefs::kFileName));
        return StorageDataBase::FromJSonString<UserData>(reader.GetString("USER_DATA_PREF"));
    }
};

TEST_F(DurabilityTest, MapsAndPurchasesAreInTheFileWhenTheCallReturns) {
    UserDataService& user = StartService();
    user.SetNextSubLevel();
    EXPECT_EQ(OnDisk().SubLevel, 1);
    user.AddItemsToStorage(ItemID::BoosterHint, 3);
    EXPECT_EQ(OnDisk().mStorage.GetCountItemByID(ItemID::BoosterHint), 3);
    // This flag is changed directly on the record, so SetDirty has to come before the unforced
    // save; the two calls above write by themselves.
    user.Record()->EnableMusic = false;
    user.SetDirty();
    user.Save(false);
    EXPECT_FALSE(OnDisk().EnableMusic);
}

TEST_F(DurabilityTest, ALockedStoreIsToldOnceAndEverySaveTriesAgain) {
    Engine::Testing::LogCapture log;
    Engine::GameObject& host = scene.CreateGameObject("GUIRoot");
    auto screens = Engine::Testing::InstallRecordingScreens(host);
    UserDataService& user = StartService();
    // The lock is held by this same test, so waiting could never free it. Two attempts without
    // pauses let each save fail quickly.
    PlayerPrefs::Store().SetRetryPolicy({.attempts = 2,
                                         .busyWait = std::chrono::milliseconds(0),
                                         .pause = std::chrono::milliseconds(0)});
    user.Save(true);

    sqlite3* other = nullptr;
    const std::string file = (dir / std::string(PlayerPrefs::kFileName)).string();
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    user.AddItemsToStorage(ItemID::BoosterHint, 1);
    user.SetNextSubLevel();
    // Held by reference, so the last check would also see a popup shown after the lock is gone.
    const auto& popup = screens[GUIName::GUI_MessagePopupHandler]->shows;
    ASSERT_EQ(popup.size(), 1u) << "told once, not at every failed save";
    EXPECT_EQ(screens[GUIName::GUI_MessagePopupHandler]->LastData<MessagePopupData>()->Message,
              SaveFailureNotice::kMessage);
    EXPECT_TRUE(SaveFailureNotice::WasShown());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    user.SetNextSubLevel();
    // SubLevel went from 0 to 1 under the lock and to 2 after it. The hint added under the lock
    // arrives as well, because one successful save carries the whole record.
    EXPECT_EQ(OnDisk().SubLevel, 2);
    EXPECT_EQ(OnDisk().mStorage.GetCountItemByID(ItemID::BoosterHint), 1);
    EXPECT_EQ(popup.size(), 1u);
}

}  // namespace
