// Whole-file replacement: the old file or the new one, never a truncated mix, even when the
// writer is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/App/AtomicFile.h"
#include "support/TempDir.h"

using Engine::AtomicFile;
using Engine::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Checks AtomicFile::Write when it replaces a file repeatedly, when the target cannot be replaced,
// and when the writing process is killed. FilesIn counts directory entries, so a temporary file
// left behind shows up as one too many. In the kill test a forked child rewrites one file without
// end while the parent reads it, then reads it once more after the child is dead.
int FilesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++n;
    return n;
}

TEST(AtomicFileTest, ReplacesTheFileAndLeavesNothingBeside) {
    const TempDir temp;
    // The "analytics" folder does not exist yet, so the first write has to create it.
    const fs::path file = temp / "analytics" / "events.jsonl";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first\n", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, "second\n", error)) << error;
    EXPECT_EQ(TempDir::Read(file), "second\n");
    EXPECT_EQ(FilesIn(file.parent_path()), 1);
}

TEST(AtomicFileTest, AFailedReplaceKeepsTheOldFile) {
    const TempDir temp;
    // A directory stands where the file should go, which makes the replacement fail.
    fs::create_directories(temp / "taken");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(temp / "taken", "text", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(temp / "taken"));
    EXPECT_EQ(FilesIn(temp.path()), 1) << "the temporary file is removed";
}

TEST(AtomicFileTest, AWriterKilledAtAnyMomentLeavesOneWholeVersion) {
    const TempDir temp;
    const fs::path file = temp / "outbox.jsonl";
    // Each version is 1 MiB of a single letter, so a short or mixed file equals neither.
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    std::string error;
    // The file must exist before the fork, or an early read could find nothing.
    ASSERT_TRUE(AtomicFile::Write(file, a, error));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // If a failed assertion or a crash ends the parent early, the kernel kills the child too;
        // its loop has no other end.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int i = 0;; ++i) {
            std::string ignored;
            AtomicFile::Write(file, i % 2 ? a : b, ignored);
        }
    }
    // Every read while the child rewrites, and the one after the kill, sees a whole version.
    int whole = 0;
    for (int read = 0; read < 200; ++read) {
        const std::string seen = TempDir::Read(file);
        whole += seen == a || seen == b;
    }
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped nothing can write any more, so the read below sees the final state.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(whole, 200);
    const std::string last = TempDir::Read(file);
    EXPECT_TRUE(last == a || last == b) << "size " << last.size();
}

}  // namespace
