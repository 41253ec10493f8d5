// The default store: where it lives and how Reset follows a change of writable folder.
#include <gtest/gtest.h>

#include "engine/App/Application.h"
#include "support/TempDir.h"
#include "engine/Storage/PlayerPrefs.h"

using namespace Engine;
using namespace Engine::Testing;

// Moves the default store back and forth between two temporary data folders, calling Reset after
// each SetDataDir so that it reopens in the new place. Values written in one folder must be absent
// in the other and present again on return.
TEST(PlayerPrefsTest, LivesInTheWritableFolderAndFollowsReset) {
    TempDir first;
    TempDir second;
    Application::SetDataDir(first.path());
    PlayerPrefs::Reset();
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetString("USER_DATA_PREF", "{}");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Store().Path(), first / PlayerPrefs::kFileName);
    EXPECT_TRUE(std::filesystem::exists(first / PlayerPrefs::kFileName));

    Application::SetDataDir(second.path());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetFloat("volume", 0.25f);  // left unsaved: Reset saves it

    Application::SetDataDir(first.path());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_PREF"), "{}");
    // Saved here but checked only after a detour through the second folder, so the final HasKey
    // reads the emptied file.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();

    Application::SetDataDir(second.path());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);

    Application::SetDataDir(first.path());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));

    PlayerPrefs::Reset();  // closed before the folders go
    // The data folder is static and outlives this test, so it is cleared before the temporary
    // folders vanish.
    Application::SetDataDir({});
}
