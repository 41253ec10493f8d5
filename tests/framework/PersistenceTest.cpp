// Stored records, the record service's loads and writes, the prefs facade and file access.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GameData/FileUtilities.h"
#include "framework/GameData/PlayerPrefsHelper.h"
#include "framework/GameData/StorageDataBase.h"
#include "framework/GameData/UserDataBase.h"
#include "framework/GameData/UserDataServiceBase.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Corvane::GameData::UserDataBase;
using Corvane::GameData::UserDataServiceBase;
using Corvane::Utils::FileUtilities;
using Corvane::Utils::StorageDataBase;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using Engine::Testing::TempDir;

namespace {

// The gap before Bus shows that the stored number is the enumerator's value and not its position:
// Bus is written as 4, not 2.
enum class Vehicle { Sedan = 0, Taxi = 1, Bus = 4 };

// A record in its own right that also serves as a member of Progress, both singly and in a list.
// The order in the field macro is the order in the JSON text.
struct Garage : StorageDataBase {
    std::string name = "home";
    int slots = 2;
    CORVANE_STORAGE_FIELDS(name, slots)
};

// Holds one member of each kind the tests store: integer, boolean, enum, float, list, nested
// record and list of records. A member left out of the field macro would be neither written nor
// read.
struct Progress : UserDataBase {
    int level = 1;
    bool sound = true;
    Vehicle vehicle = Vehicle::Sedan;
    float volume = 0.5f;
    std::vector<int> stars;
    Garage garage;
    std::vector<Garage> depots;
    CORVANE_STORAGE_FIELDS(level, sound, vehicle, volume, stars, garage, depots)
};

// The exact text of an untouched Progress. It has to follow any change to the defaults or the
// field order of Progress and Garage, since several tests compare against it.
constexpr const char* kDefaultJson =
    "{\"level\":1,\"sound\":true,\"vehicle\":0,\"volume\":0.5,\"stars\":[],"
    "\"garage\":{\"name\":\"home\",\"slots\":2},\"depots\":[]}";

// A service for the Progress record whose playing flag stands in for a running game. Tests switch
// it to see when periodic writes are held back.
class ProgressService : public UserDataServiceBase<ProgressService, Progress> {
    UNJAM_COMPONENT(ProgressService)
public:
    bool playing = false;
    bool GamePlayIsPlaying() const override { return playing; }
};

// Each test gets its own writable folder and store.
class StoreTest : public ::testing::Test {
protected:
    // The folder is set before the store is reset, so that the test's prefs belong to the new
    // folder and not to the one before.
    void SetUp() override {
        Engine::Application::SetDataDir(dir.path());
        Engine::PlayerPrefs::Reset();
    }
    // The reverse order of SetUp: the store is let go while its folder still exists, since dir is
    // removed after TearDown.
    void TearDown() override {
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
    }
    TempDir dir;
};

}  // namespace

// ---- Records ----------------------------------------------------------------------------------

using StorageDataTest = StoreTest;

TEST_F(StorageDataTest, WritesFieldsInDeclarationOrderWithoutSpaces) {
    Progress progress;
    EXPECT_EQ(progress.ToJSonString(), kDefaultJson);

    progress.level = 42;
    progress.sound = false;
    progress.vehicle = Vehicle::Bus;
    // The float is written in its short form, 0.1, and not as the longer digits it would show when
    // widened to double.
    progress.volume = 0.1f;
    progress.stars = {3, 0, 2};
    // Covers both text rules: the letter outside ASCII is written as it is, while the quotes are
    // escaped.
    progress.garage.name = "Ünder \"bridge\"";
    progress.depots = {Garage{}};
    const std::string json = progress.ToJSonString();
    EXPECT_EQ(json,
              "{\"level\":42,\"sound\":false,\"vehicle\":4,\"volume\":0.1,\"stars\":[3,0,2],"
              "\"garage\":{\"name\":\"Ünder \\\"bridge\\\"\",\"slots\":2},"
              "\"depots\":[{\"name\":\"home\",\"slots\":2}]}");
    // Reading the text and writing it again must give the same bytes, so no member is lost or
    // reordered on the way.
    EXPECT_EQ(StorageDataBase::FromJSonString<Progress>(json).ToJSonString(), json);
}

TEST_F(StorageDataTest, ReadingIgnoresStrangersAndKeepsDefaultsForMissingOrWrongMembers) {
    LogCapture log;
    // One text for four situations: an unknown member, a wrong type for sound and depots, a nested
    // record with one of its two members, and members that are absent.
    Progress read = StorageDataBase::FromJSonString<Progress>(
        "{\"addedLater\":[1],\"level\":7,\"sound\":\"yes\",\"garage\":{\"slots\":9},"
        "\"depots\":5}");
    EXPECT_EQ(read.level, 7);
    EXPECT_TRUE(read.sound);
    // A nested record is filled in member by member: slots takes the 9 while name keeps its
    // default.
    EXPECT_EQ(read.garage.slots, 9);
    EXPECT_EQ(read.garage.name, "home");
    EXPECT_TRUE(read.depots.empty());
    EXPECT_EQ(read.volume, 0.5f);
    EXPECT_TRUE(log.Mentions("\"sound\""));
    EXPECT_TRUE(log.Mentions("\"depots\""));
    // The two wrong types are the errors counted here. Unknown and absent members are not
    // reported, which lets older and newer records be read quietly.
    EXPECT_EQ(log.ErrorCount(), 2u);

    log.Clear();
    // Text that breaks off gives a record made of defaults, not one that is half filled.
    EXPECT_EQ(StorageDataBase::FromJSonString<Progress>("{\"level\":").ToJSonString(),
              kDefaultJson);
    EXPECT_TRUE(log.Mentions("not valid JSON"));
}

TEST_F(StorageDataTest, SavesAndLoadsUnderAKey) {
    // A key that was never stored gives nullopt, so callers can tell "no record" from a record of
    // defaults.
    EXPECT_EQ(StorageDataBase::LoadData<Progress>("slot"), std::nullopt);
    EXPECT_EQ(StorageDataBase::LoadData<Progress>(), std::nullopt);

    Progress progress;
    progress.level = 9;
    progress.SaveData("slot");
    // The record is stored as its plain JSON text under the key, readable through the ordinary
    // prefs calls.
    EXPECT_EQ(PlayerPrefsHelper::GetString("slot"), progress.ToJSonString());
    EXPECT_TRUE(Engine::PlayerPrefs::Store().HasUnsavedChanges());  // no flush of its own
    ASSERT_TRUE(StorageDataBase::LoadData<Progress>("slot"));
    EXPECT_EQ(StorageDataBase::LoadData<Progress>("slot")->level, 9);

    Garage garage;
    garage.slots = 5;
    // Without a name the record goes under "StorageData", and LoadData without a name reads the
    // same key. Two record types saved this way would share that one entry.
    garage.SaveData();
    EXPECT_TRUE(PlayerPrefsHelper::HasKey("StorageData"));
    EXPECT_EQ(StorageDataBase::LoadData<Garage>()->slots, 5);
}

TEST_F(StorageDataTest, UnreadableStoredTextIsKeptAsideAndReadsAsMissing) {
    struct Case {
        const char* stored;
        const char* backupKey;
    };
    // The rows share one store and depend on their order. The second text differs from the first
    // backup and goes to _2. The third finds its own copy and adds none, so the fourth gets _3.
    // "[1,2]" and "42" are valid JSON but not objects, and count as unreadable too.
    const Case cases[] = {
        {"{\"level\":12,", "slot_BACKUP"},
        {"[1,2]", "slot_BACKUP_2"},
        {"{\"level\":12,", "slot_BACKUP"},  // the same text is not kept twice
        {"42", "slot_BACKUP_3"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PlayerPrefsHelper::SetString("slot", c.stored);
        EXPECT_EQ(StorageDataBase::LoadData<Progress>("slot"), std::nullopt) << c.stored;
        EXPECT_EQ(PlayerPrefsHelper::GetString(c.backupKey), c.stored);
        EXPECT_TRUE(log.Mentions(std::string("kept under \"") + c.backupKey + "\"")) << c.stored;
    }
    // Four unreadable texts left three backups, because one of them was a repeat.
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("slot_BACKUP_4"));
}

TEST_F(StorageDataTest, PrefsHelperForwardsAndDeleteAllTakesTheRecordToo) {
    PlayerPrefsHelper::SetInt("coins", -7);
    PlayerPrefsHelper::SetFloat("volume", 0.25f);
    PlayerPrefsHelper::SetString("name", "Ada");
    Progress{}.SaveData("USER_DATA_PREF");
    // The fallback 3 is ignored because the key exists, though its value is negative. The "absent"
    // key below does return it.
    EXPECT_EQ(PlayerPrefsHelper::GetInt("coins", 3), -7);
    EXPECT_EQ(PlayerPrefsHelper::GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(PlayerPrefsHelper::GetString("name", "?"), "Ada");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("absent", 3), 3);
    EXPECT_TRUE(PlayerPrefsHelper::Save());
    // Save is what clears the unsaved state. The setters and SaveData before it change the store
    // in memory.
    EXPECT_FALSE(Engine::PlayerPrefs::Store().HasUnsavedChanges());

    PlayerPrefsHelper::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("coins"));
    PlayerPrefsHelper::DeleteAll();
    for (const char* key : {"volume", "name", "USER_DATA_PREF"}) {
        EXPECT_FALSE(PlayerPrefsHelper::HasKey(key)) << key;
    }
}

// ---- The record service -----------------------------------------------------------------------

class UserDataServiceTest : public StoreTest {
protected:
    // Adds the service to a fresh object and starts Init as a coroutine. Its first part runs at
    // once, so UserData can be read before any frame is stepped, while IsInited turns true at the
    // end of the first frame.
    ProgressService& StartService() {
        ProgressService& service =
            scene.CreateGameObject("UserData").AddComponent<ProgressService>();
        service.StartCoroutine(service.Init());
        return service;
    }
    // Frames stepped until the record is stored, up to limit.
    int FramesUntilStored(int limit) {
        // Frames are counted from 1, and -1 means nothing was stored within the limit. It looks
        // for the key alone, so the key must be absent beforehand or the answer is 1.
        for (int frame = 1; frame <= limit; ++frame) {
            scene.Step(1.0f / 60);
            if (PlayerPrefsHelper::HasKey("USER_DATA_PREF")) return frame;
        }
        return -1;
    }
    Engine::Scene scene;
};

TEST_F(UserDataServiceTest, FirstStartMakesDefaultsAndStoresNothingYet) {
    ProgressService& service = StartService();
    EXPECT_EQ(ProgressService::Instance(), &service);
    ASSERT_NE(service.UserData(), nullptr);
    EXPECT_EQ(service.UserData()->ToJSonString(), kDefaultJson);
    EXPECT_TRUE(service.IsNewUser());
    EXPECT_FALSE(service.IsInited());
    scene.Step(1.0f / 60);
    EXPECT_TRUE(service.IsInited());  // at the end of the first frame
    // 400 frames are about 6.7 seconds, more than one save interval. A record of defaults that
    // nobody marked isn't written in that time.
    EXPECT_EQ(FramesUntilStored(400), -1);
}

TEST_F(UserDataServiceTest, LoadsAStoredRecordAndDefaultsMembersAddedLater) {
    // The stored text has two of the seven members. Those two are taken over, and the rest, such
    // as the garage with its 2 slots, come from the defaults.
    PlayerPrefsHelper::SetString("USER_DATA_PREF", "{\"level\":30,\"sound\":false}");
    ProgressService& service = StartService();
    EXPECT_FALSE(service.IsNewUser());
    EXPECT_EQ(service.UserData()->level, 30);
    EXPECT_FALSE(service.UserData()->sound);
    EXPECT_EQ(service.UserData()->garage.slots, 2);
}

TEST_F(UserDataServiceTest, AnUnreadableRecordStartsOverWithoutLosingTheText) {
    LogCapture log;
    PlayerPrefsHelper::SetString("USER_DATA_PREF", "{\"level\":30");
    ProgressService& service = StartService();
    // An unreadable record counts as a missing one, so the player is treated as new. The old text
    // is put under the backup key, out of reach of the next save.
    EXPECT_TRUE(service.IsNewUser());
    EXPECT_EQ(service.UserData()->level, 1);
    EXPECT_EQ(PlayerPrefsHelper::GetString("USER_DATA_PREF_BACKUP"), "{\"level\":30");
    EXPECT_TRUE(log.Mentions("USER_DATA_PREF"));
}

TEST_F(UserDataServiceTest, SaveWritesOnlyAChangeUnlessForced) {
    LogCapture log;
    ProgressService& service = StartService();
    // Nothing is marked as changed, so this call neither writes nor logs.
    service.Save(false);
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("USER_DATA_PREF"));
    EXPECT_FALSE(log.Has(LogLevel::Info, "-----> save! "));

    // Forcing writes even an unmarked record, here the plain defaults.
    service.Save(true);
    EXPECT_EQ(PlayerPrefsHelper::GetString("USER_DATA_PREF"), kDefaultJson);
    EXPECT_TRUE(log.Has(LogLevel::Info, std::string("-----> save! ") + kDefaultJson));

    service.UserData()->level = 2;
    // Changing a member isn't noticed by itself. Whoever edits the record has to call SetDirty, or
    // an unforced save passes it over.
    service.SetDirty();
    service.Save(false);
    EXPECT_EQ(StorageDataBase::LoadData<Progress>("USER_DATA_PREF")->level, 2);
    service.UserData()->level = 3;  // changed but not marked: the next check skips it
    // The save before this one cleared the mark, so the stored level stays 2 although the record
    // in memory says 3.
    service.Save(false);
    EXPECT_EQ(StorageDataBase::LoadData<Progress>("USER_DATA_PREF")->level, 2);
}

TEST_F(UserDataServiceTest, AMarkedChangeIsStoredOnceMoreThanFiveSecondsHavePassed) {
    ProgressService& service = StartService();
    service.SetDirty();
    int frame = FramesUntilStored(400);
    // 300 frames of 1/60 second make 5 seconds, and the time must be exceeded. Rounding in the
    // summed frame times decides whether frame 300 or 301 crosses the line, so both are allowed.
    EXPECT_GE(frame, 300);  // 5 s exactly is not enough
    EXPECT_LE(frame, 301);

    // The check restarts its timer: a change marked just after waits for the next interval.
    PlayerPrefsHelper::DeleteKey("USER_DATA_PREF");
    service.SetDirty();
    // The count starts again from the check that has just run. 299 instead of 300 leaves room for
    // rounding in the sum.
    EXPECT_GE(FramesUntilStored(400), 299);
}

TEST_F(UserDataServiceTest, PlayingHoldsBackPeriodicWritesButTheTimerStillRestarts) {
    ProgressService& service = StartService();
    service.playing = true;
    service.SetDirty();
    // The check near frame 300 finds the game playing and skips the write, but keeps the mark and
    // restarts the timer.
    EXPECT_EQ(FramesUntilStored(320), -1);  // a check came and went
    service.playing = false;
    int frame = FramesUntilStored(400);
    // The next check falls near frame 601 counted from the start. 320 frames are already gone,
    // which leaves about 281, inside the range of 270 to 290.
    EXPECT_GE(frame, 270);  // not at once: it waits for the next check
    EXPECT_LE(frame, 290);
}

TEST_F(UserDataServiceTest, GoingToTheBackgroundStoresAndFlushes) {
    ProgressService& service = StartService();
    // False means coming back to the foreground, which is no reason to write.
    scene.NotifyApplicationPause(false);
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("USER_DATA_PREF"));
    // Going to the background writes although nothing was marked, and flushes the store as well,
    // since the system may end a paused app without further notice.
    scene.NotifyApplicationPause(true);
    EXPECT_EQ(PlayerPrefsHelper::GetString("USER_DATA_PREF"), kDefaultJson);
    EXPECT_FALSE(Engine::PlayerPrefs::Store().HasUnsavedChanges());

    PlayerPrefsHelper::DeleteKey("USER_DATA_PREF");
    service.UserData()->level = 5;
    service.SetDirty();
    // Quitting runs without another frame, so the change can't have been stored by the periodic
    // check.
    scene.NotifyApplicationQuit();  // an orderly exit keeps the marked change
    EXPECT_EQ(StorageDataBase::LoadData<Progress>("USER_DATA_PREF")->level, 5);
}

// ---- Files ------------------------------------------------------------------------------------

using FileUtilitiesTest = StoreTest;

TEST_F(FileUtilitiesTest, RelativePathsLiveUnderTheWritableFolder) {
    EXPECT_EQ(FileUtilities::GetWritableFolder(), dir.path());
    EXPECT_EQ(FileUtilities::GetWritablePath("a/b.txt"), dir / "a/b.txt");

    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    // The missing "saves" folder is made on the way, and the full path of the written file is
    // returned.
    EXPECT_EQ(FileUtilities::SaveFile(bytes, "saves/slot.bin"), dir / "saves/slot.bin");
    EXPECT_EQ(FileUtilities::LoadFile("saves/slot.bin"), bytes);
    const std::vector<std::uint8_t> shorter{9};
    // True marks the path as absolute, so it isn't placed under the writable folder again. The
    // shorter content replaces the old file whole: one byte is read back, with nothing left of the
    // former four.
    FileUtilities::SaveFile(shorter, (dir / "saves/slot.bin").string(), true);
    EXPECT_EQ(FileUtilities::LoadFile((dir / "saves/slot.bin").string(), true), shorter);

    FileUtilities::SaveTextFile("one\r\ntwo\n\nfour", "notes/n.txt");
    // Both "\r\n" and "\n" end a line and neither is kept. The empty line between "two" and "four"
    // stays as an empty entry, so line numbers still match the file.
    EXPECT_EQ(FileUtilities::LoadTextFile("notes/n.txt"),
              (std::vector<std::string>{"one", "two", "", "four"}));

    FileUtilities::SaveTextFile("b", "list/b.txt");
    FileUtilities::SaveTextFile("a", "list/a.txt");
    FileUtilities::CreateDirectory("list/sub", false);
    // The list is sorted by path, not by time of writing, since b.txt was written first. The
    // subfolder is left out.
    EXPECT_EQ(FileUtilities::GetFiles("list"),
              (std::vector<std::filesystem::path>{dir / "list/a.txt", dir / "list/b.txt"}));

    EXPECT_TRUE(FileUtilities::DeleteFile("list/a.txt"));
    // The second attempt finds no file and answers false.
    EXPECT_FALSE(FileUtilities::DeleteFile("list/a.txt"));
    EXPECT_FALSE(FileUtilities::DeleteFile("list/sub"));  // folders are not files
}

TEST_F(FileUtilitiesTest, EmptyPathsAndMissingFilesAnswerNone) {
    LogCapture log;
    const std::vector<std::uint8_t> bytes{1};
    // An empty path answers none for relative and absolute use alike, and doesn't fall back to the
    // writable folder itself.
    EXPECT_EQ(FileUtilities::LoadFile(""), std::nullopt);
    EXPECT_EQ(FileUtilities::LoadTextFile("", true), std::nullopt);
    EXPECT_EQ(FileUtilities::GetFiles(""), std::nullopt);
    EXPECT_FALSE(FileUtilities::IsFileExist(""));
    EXPECT_EQ(FileUtilities::SaveFile(bytes, ""), std::nullopt);
    EXPECT_EQ(FileUtilities::SaveTextFile("x", "", false, true), std::nullopt);
    EXPECT_EQ(FileUtilities::SaveFileOtherThread(bytes, ""), std::nullopt);
    EXPECT_FALSE(FileUtilities::DeleteFile(""));

    EXPECT_EQ(FileUtilities::LoadFile("missing.bin"), std::nullopt);
    EXPECT_EQ(FileUtilities::LoadTextFile("missing.txt"), std::nullopt);
    EXPECT_EQ(FileUtilities::GetFiles("missing"), std::nullopt);
    // An empty path or a missing file is an ordinary answer here and is not logged as an error.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(FileUtilitiesTest, ExistenceCheckMakesTheParentFolder) {
    // The check changes the disk even when the answer is false: the folders "deep/er" exist
    // afterwards, so a caller can write the file straight away.
    EXPECT_FALSE(FileUtilities::IsFileExist("deep/er/file.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep/er"));
    dir.Write("deep/er/file.txt", "x");
    EXPECT_TRUE(FileUtilities::IsFileExist("deep/er/file.txt"));
}

TEST_F(FileUtilitiesTest, CreateDirectoryReplacesOnlyWhenAsked) {
    dir.Write("cache/old.txt", "old");
    FileUtilities::CreateDirectory("cache", false);
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/old.txt"));
    // True empties the folder by removing and remaking it. With false, an existing folder and its
    // files stay as they are.
    FileUtilities::CreateDirectory("cache", true);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
    EXPECT_FALSE(std::filesystem::exists(dir / "cache/old.txt"));
}

TEST_F(FileUtilitiesTest, ResourceCopiesGoUnderTheAssetFolder) {
    TempDir assets;
    Engine::Application::SetAssetsPath(assets.path());
    // The last argument asks for a second copy under the asset folder's "Resources". The path
    // returned is still the one in the writable folder.
    EXPECT_EQ(FileUtilities::SaveTextFile("{}", "levels/l1.json", false, true),
              dir / "levels/l1.json");
    EXPECT_EQ(TempDir::Read(assets / "Resources/levels/l1.json"), "{}");
    EXPECT_EQ(TempDir::Read(dir / "levels/l1.json"), "{}");

    const std::vector<std::uint8_t> bytes{'b'};
    FileUtilities::SaveFile(bytes, "plain.bin", false, true);  // no effect for bytes
    EXPECT_FALSE(std::filesystem::exists(assets / "Resources/plain.bin"));
    // TearDown doesn't touch the assets path, so it is cleared here before the temporary folder
    // goes away.
    Engine::Application::SetAssetsPath({});
}

TEST_F(FileUtilitiesTest, WorkerThreadSaveWritesAnAbsolutePath) {
    const std::vector<std::uint8_t> bytes{'o', 'k'};
    // The full path is worked out on the test's thread, so the worker doesn't have to ask for the
    // writable folder.
    const std::string target = (dir / "worker/out.bin").string();
    std::optional<std::filesystem::path> written;
    std::thread worker([&] { written = FileUtilities::SaveFileOtherThread(bytes, target); });
    // The join has to come before written is read, since the worker assigns it without a lock.
    worker.join();
    EXPECT_EQ(written, std::filesystem::path(target));
    EXPECT_EQ(TempDir::Read(target), "ok");
}
