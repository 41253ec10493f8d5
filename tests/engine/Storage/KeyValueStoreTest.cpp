// The persisted key-value store: round trips, kinds, deletion, durability against a killed
// process, and recovery from files that are not a readable store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

// Checks a KeyValueStore kept in a SQLite file, mostly by writing through one store, ending it by
// scope exit, Close or SIGKILL, and reading the same path through another. The fixture is rebuilt
// for each test, so its folder, path and captured log start fresh. Raw SQLite connections play the
// outsider: they build odd files, hold locks and read committed values without going through the
// store's memory. Log checks separate a quiet success from a recovery that reported an error.
class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir temp;
    // Initialised from temp, so it must stay declared after it. Nothing here creates the data
    // folder, so a test that opens a store first relies on the store to make it.
    fs::path file = temp / "data" / "prefs.sqlite";
    LogCapture log;
};

// Runs body in a child process holding its own store, waits until body calls ready() and then
// until killWhen() holds (if given), then kills the child with SIGKILL: nothing after that
// point gets a chance to clean up.
void KillChildAfterReady(const std::function<void(const std::function<void()>& ready)>& body,
                         const std::function<bool()>& killWhen = {}) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child gets a copy of this process's memory, so nothing body changes in captured
    // variables is seen by the parent. Only the pipe and the files on disk carry results back.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
        close(pipeFds[0]);
        body([&] {
            const char byte = 1;
            // _exit skips the exit handlers and static destructors the child inherited from the
            // test runner.
            if (write(pipeFds[1], &byte, 1) != 1) _exit(2);
        });
        // If body returns, the child must wait here for the kill, or it would run on into the
        // parent's half of this function and the remaining tests.
        for (;;)
            pause();
    }
    // The parent has to drop its own write end, or the read below would never see EOF when the
    // child dies early.
    close(pipeFds[1]);
    char byte = 0;
    const ssize_t got = read(pipeFds[0], &byte, 1);  // EOF if the child died first
    close(pipeFds[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Without a killWhen the condition counts as met, so the loop is skipped and the kill follows
    // the ready byte at once.
    bool sawCondition = !killWhen;
    // Polls without sleeping, so the kill lands soon after the condition turns true. The deadline
    // bounds this loop only, not the read above.
    while (got == 1 && !sawCondition && std::chrono::steady_clock::now() < deadline) {
        sawCondition = killWhen();
    }
    // Kill and wait come before the checks on got and sawCondition, so a failure there leaves no
    // child running.
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped its file locks are gone, so the caller can open the same store
    // straight away.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(got, 1) << "the child never got to its ready point";
    // A child that had already left through _exit(2) or a crash reports a different status and
    // fails here, even though the kill call was made.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(sawCondition) << "the child never reached the point to kill it at";
}

// Raw SQL against a file, to build stores the engine itself would never write.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which lets the same helper build a database from
    // nothing or alter an existing one.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so a failing statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The integer stored on disk under key, read by a connection of its own; -1 when unreadable
// right now (the writer holds its lock) or absent.
int ReadStoredInt(const fs::path& path, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    // Opening read-only never creates the file, so polling before the writer has made it cannot
    // leave an empty database behind.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) ==
            SQLITE_OK) {
            // SQLITE_STATIC means SQLite keeps the pointer instead of copying, so key must stay
            // valid until the statement is finalized.
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        // Finalizing comes before closing because sqlite3_close refuses while a statement is open.
        // A null statement from a failed prepare is accepted.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

fs::path WithSuffixForTest(const fs::path& path, const char* suffix) {
    fs::path out = path;
    // += appends without a separator, where / would add a folder level: prefs.sqlite plus -wal
    // gives prefs.sqlite-wal.
    out += suffix;
    return out;
}

}  // namespace

TEST_F(KeyValueStoreTest, EveryKindRoundTripsAcrossReopen) {
    // Would end the quoted literal and break the statement if keys were pasted into the SQL text.
    const std::string awkwardKey = "it's'; DROP TABLE prefs; --";
    // The explicit length keeps the bytes after the embedded zero; without it the string would
    // stop at "a". The last two bytes are not valid UTF-8 either.
    const std::string binaryText("a\0b\xff\xfe", 5);
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("name", "Ünjam ✓");
        store.SetString("empty", "");
        store.SetString(awkwardKey, binaryText);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("pi", 3.14159274f);
        // The smallest subnormal float, lost if a value is flushed to zero or rounded through
        // short text.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetInt("", 7);
        EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());  // from memory
        EXPECT_TRUE(store.Save());
        // No Save follows, so this value reaches the file only through the destructor at the end
        // of the scope.
        store.SetInt("unsaved until destruction", 5);
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetString("name"), "Ünjam ✓");
    EXPECT_TRUE(store.HasKey("empty"));
    // The non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(awkwardKey), binaryText);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("pi"), 3.14159274f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt(""), 7);
    EXPECT_EQ(store.GetInt("unsaved until destruction"), 5);
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(KeyValueStoreTest, ReadingAsAnotherKindGivesTheDefault) {
    KeyValueStore store(file);
    store.SetInt("count", 3);
    store.SetFloat("ratio", 0.5f);
    store.SetString("label", "12");
    // Kinds must match exactly: the integer 3 is not turned into text or widened to 3.0f, and the
    // label "12" is not parsed as a number.
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetInt("label", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    // A new kind replaces the old one, on disk too.
    store.SetString("count", "three");
    store.Save();
    // The first store is still open, so this reads what was committed while another connection
    // holds the file.
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetString("count"), "three");
    EXPECT_EQ(reopened.GetInt("count", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletionsReachTheDisk) {
    {
        KeyValueStore store(file);
        for (const char* key : {"a", "b", "c"})
            store.SetInt(key, 1);
        store.Save();
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        store.Save();
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        // Clears b and c in memory at once, while the file changes at the Save below. That Save
        // must apply the clearing before the new key, or "after" would be wiped too.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("after", 2);  // a write after DeleteAll, in the same Save, survives it
        store.Save();
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(store.GetInt("after"), 2);
        store.DeleteAll();
        store.Save();
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("after"));
}

TEST_F(KeyValueStoreTest, SavedWritesSurviveAKilledProcess) {
    KillChildAfterReady([&](const std::function<void()>& ready) {
        KeyValueStore store(file);
        store.SetString("text", "kept");
        store.SetInt("int", 42);
        store.SetFloat("float", 2.5f);
        store.Save();
        store.SetInt("int", 43);  // never saved: the kill comes first
        store.SetInt("unsaved", 1);
        ready();
        for (;;)
            pause();  // keep the store alive: its destructor would save
    });
    KeyValueStore store(file);
    EXPECT_EQ(store.GetString("text"), "kept");
    // 42 is the saved value; 43 lived only in the killed process. A kill ends the process, not the
    // machine, so this shows the commit left the process, not that it outlasts a power cut.
    EXPECT_EQ(store.GetInt("int"), 42);
    EXPECT_EQ(store.GetFloat("float"), 2.5f);
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(KeyValueStoreTest, KillDuringSavesLeavesAWholeTransaction) {
    constexpr int kKeys = 200;
    constexpr int kBatchesBeforeReady = 3;
    // The child saves batch after batch until killed. The kill waits until a key of a newer
    // batch is on disk: a Save that was not one transaction is then caught half way.
    KillChildAfterReady(
        [&](const std::function<void()>& ready) {
            KeyValueStore store(file);
            for (int batch = 1;; ++batch) {
                // Every key gets the same batch number, so two different numbers in the file
                // betray a partial save. For example, k0 at 4 with k199 still at 3 would mean the
                // kill fell inside batch 4.
                for (int k = 0; k < kKeys; ++k)
                    store.SetInt("k" + std::to_string(k), batch);
                store.SetInt("batch", batch);
                store.Save();
                // Signals once, after batch 3 is saved. The kill then waits for k0 to read 4 or
                // more; a read blocked by a lock gives -1 and simply polls again.
                if (batch == kBatchesBeforeReady) ready();
            }
        },
        [&] { return ReadStoredInt(file, "k0") > kBatchesBeforeReady; });
    KeyValueStore store(file);
    ASSERT_TRUE(store.IsOpen());
    const int batch = store.GetInt("batch", 0);
    EXPECT_GT(batch, kBatchesBeforeReady);
    for (int k = 0; k < kKeys; ++k) {
        ASSERT_EQ(store.GetInt("k" + std::to_string(k), 0), batch) << "key " << k;
    }
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << std::string(4096, '\x5a') << "not a database";
         }},
        {"another app's database",
         [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (player TEXT, points INT)"); }},
        {"our mark but no table",
         [](const fs::path& p) {
             // A valid database whose header carries an application id and version but which has
             // no prefs table, so the header alone must not be enough to accept it.
             RunSql(p,
                    "PRAGMA application_id = 1433299523; PRAGMA user_version = 1;"
                    "CREATE TABLE other (x)");
         }},
        {"truncated store",
         [](const fs::path& p) {
             {
                 // The inner scope ends this store before the file is measured, so all 500 entries
                 // are saved and the file is closed when it is cut in half.
                 KeyValueStore store(p);
                 for (int i = 0; i < 500; ++i)
                     store.SetString("k" + std::to_string(i), "v");
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so no .corrupt file from an earlier case takes the name checked
        // below.
        const TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        c.make(path);
        // Read before the store opens, because opening moves the file away.
        const std::string original = TempDir::Read(path);
        // Drops whatever building the file logged, so the error found below comes from opening it.
        log.Clear();

        KeyValueStore store(path);
        EXPECT_TRUE(log.Has(LogLevel::Error, "unreadable"));
        EXPECT_EQ(TempDir::Read(dir / "prefs.sqlite.corrupt"), original) << "kept, not deleted";
        ASSERT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("k1"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        // Lets go of the file before the temporary store on the next line opens it again.
        store.Close();
        EXPECT_EQ(KeyValueStore(path).GetInt("fresh"), 1);
    }
}

TEST_F(KeyValueStoreTest, EarlierCorruptCopyIsNeverOverwritten) {
    temp.Write("data/prefs.sqlite.corrupt", "first casualty");
    temp.Write("data/prefs.sqlite", "second casualty, garbage as well");
    KeyValueStore store(file);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(TempDir::Read(temp / "data/prefs.sqlite.corrupt"), "first casualty");
    // The plain .corrupt name is taken, so the second copy gets a number appended instead.
    EXPECT_EQ(TempDir::Read(temp / "data/prefs.sqlite.corrupt1"),
              "second casualty, garbage as well");
}

TEST_F(KeyValueStoreTest, EmptyFileIsAFreshStore) {
    temp.Write("data/prefs.sqlite", "");
    KeyValueStore store(file);
    // SQLite treats a zero-length file as an empty database, so there is nothing to move aside or
    // report.
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(fs::exists(temp / "data/prefs.sqlite.corrupt"));
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(KeyValueStoreTest, UnreadableEntryIsSkippedAndTheRestLoads) {
    {
        KeyValueStore store(file);
        store.SetInt("good", 1);
        store.SetInt("odd", 2);
    }
    // The scope above has closed the store, so no lock blocks this edit. It gives one row a kind
    // the store does not accept, and only that row may be lost.
    RunSql(file, "UPDATE prefs SET kind = 9 WHERE key = 'odd'");
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "odd"));
    EXPECT_FALSE(fs::exists(temp / "data/prefs.sqlite.corrupt"));
}

TEST_F(KeyValueStoreTest, UnusableFileKeepsValuesInMemory) {
    fs::create_directories(file);  // a folder where the file should be
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Has(LogLevel::Error, "kept in memory"));
    EXPECT_TRUE(fs::is_directory(file)) << "not ours to move aside";
    store.SetInt("still works", 1);
    EXPECT_EQ(store.GetInt("still works"), 1);
    EXPECT_FALSE(store.Save());
    // A failed Save must not clear the pending changes, or a later Save would have nothing to
    // write.
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, NanIsRefused) {
    KeyValueStore store(file);
    store.SetFloat("speed", 1.0f);
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Has(LogLevel::Error, "NaN"));
    EXPECT_EQ(store.GetFloat("speed"), 1.0f);
}

// The browser copies the file out after each commit; only a commit that wrote is reported, so
// nothing is copied on a failed or empty save.
TEST_F(KeyValueStoreTest, CommittedHookHearsEverySaveThatWroteAndNothingElse) {
    std::vector<fs::path> committed;
    // The hook is static and shared by all stores, and it captures a local vector by reference, so
    // it must be cleared before this test returns.
    KeyValueStore::SetCommittedHook([&](const fs::path& path) { committed.push_back(path); });
    {
        KeyValueStore store(file);
        store.SetInt("coins", 10);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.Save());  // nothing pending: no commit
        store.DeleteKey("coins");
        EXPECT_TRUE(store.Save());
    }
    // Two commits: the write and the deletion. The empty Save adds nothing, and neither does the
    // destructor, since no change is pending by then.
    EXPECT_EQ(committed, (std::vector<fs::path>{file, file}));

    fs::path folder = temp / "folder";
    fs::create_directories(folder);
    KeyValueStore unusable(folder);  // cannot be opened: Save fails
    unusable.SetInt("coins", 1);
    EXPECT_FALSE(unusable.Save());
    KeyValueStore::SetCommittedHook({});
    EXPECT_EQ(committed.size(), 2u);
}

TEST_F(KeyValueStoreTest, CommitsGoThroughAWriteAheadLog) {
    KeyValueStore store(file);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    // Checked while the store is open, because SQLite normally removes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(WithSuffixForTest(file, "-wal")));
    EXPECT_EQ(ReadStoredInt(file, "level"), 3) << "a commit is readable by another process";
}

TEST_F(KeyValueStoreTest, LockedStoreIsRetriedThenReportedAndKeptPending) {
    KeyValueStore store(file);
    // Two attempts with no waiting, so the failing Save goes through its retry without slowing the
    // test.
    store.SetRetryPolicy({.attempts = 2,
                          .busyWait = std::chrono::milliseconds(0),
                          .pause = std::chrono::milliseconds(0)});
    std::vector<bool> outcomes;
    store.SetSaveListener([&](bool saved) { outcomes.push_back(saved); });
    store.SetInt("level", 4);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once and holds it until the COMMIT below, so the store cannot write
    // in between.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Has(LogLevel::Error, "stay pending"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("level"), 4);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save()) << "the next save tries again";
    // One outcome per Save call, not per attempt: the first Save may try twice yet reports a
    // single false.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(ReadStoredInt(file, "level"), 4);
}

TEST_F(KeyValueStoreTest, StoreThatCouldNotOpenIsOpenedAtALaterSave) {
    {
        KeyValueStore earlier(file);
        earlier.SetInt("stored before", 1);
        earlier.SetInt("deleted since", 2);
    }
    const fs::path aside = temp / "aside.sqlite";
    // The earlier store is closed by now, so its data sits in this one file and moves with it.
    fs::rename(file, aside);
    fs::create_directories(file);  // unusable for now
    KeyValueStore store(file);
    store.SetRetryPolicy({.attempts = 1,
                          .busyWait = std::chrono::milliseconds(0),
                          .pause = std::chrono::milliseconds(0)});
    ASSERT_FALSE(store.IsOpen());
    store.SetInt("played meanwhile", 3);
    // The store never loaded this key, so the deletion has to be remembered as a pending change
    // rather than dropped as a no-op.
    store.DeleteKey("deleted since");
    EXPECT_FALSE(store.Save());

    // remove deletes a folder only when it is empty, so the failed store must have left nothing
    // inside.
    fs::remove(file);
    fs::rename(aside, file);
    // This Save opens the file, loads its values and lays the pending changes over them, so
    // "deleted since" must not come back with the load.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("stored before"), 1) << "the file's values come back";
    EXPECT_EQ(store.GetInt("played meanwhile"), 3) << "over them, what changed in memory";
    EXPECT_FALSE(store.HasKey("deleted since"));
    store.Close();
    KeyValueStore reread(file);
    EXPECT_EQ(reread.GetInt("played meanwhile"), 3);
    EXPECT_FALSE(reread.HasKey("deleted since"));
}
