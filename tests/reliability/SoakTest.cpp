// The catalogue played again and again on one data folder: every run wins every level and
// ends without a leak (the sanitizer build checks at exit), and memory stays flat from run to
// run while the folder's files accumulate. UNJAM_SOAK_RUNS and UNJAM_SOAK_LEVELS give the long
// form (10 runs of 1-40 under the sanitizer build).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tests/reliability/ChildGame.h"

using Engine::Testing::ChildGame;
using Engine::Testing::TempDir;

namespace {

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

long FolderBytes(const std::filesystem::path& dir) {
    long bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) bytes += static_cast<long>(entry.file_size());
    }
    return bytes;
}

TEST(SoakTest, RepeatedPlayOnOneFolderKeepsMemoryFlat) {
    const char* source = std::getenv("UNJAM_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const int runs = std::max(2, std::atoi(Setting("UNJAM_SOAK_RUNS", "3").c_str()));
    const std::string levels = Setting("UNJAM_SOAK_LEVELS", "1-10");
    const TempDir data;
    std::vector<long> peakKb;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        ChildGame game({"--data-dir", data.path().string(), "--assets",
                        std::string(source) + "/assets", "--seed", std::to_string(run), "autoplay",
                        "--levels", levels});
        ASSERT_TRUE(game.Started());
        const nlohmann::json summary = nlohmann::json::parse(game.Drain(), nullptr, false);
        rusage usage{};
        const int status = game.Wait(&usage);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "status " << status << " (a leak report or a lost level)";
        ASSERT_TRUE(summary.is_object());
        EXPECT_EQ(summary.value("won", -1), summary.value("levels", -2));
        peakKb.push_back(usage.ru_maxrss);
        std::cout << "soak run " << run + 1 << ": " << summary.value("levels", 0)
                  << " levels, peak " << usage.ru_maxrss / 1024 << " MB, folder "
                  << FolderBytes(data.path()) / 1024 << " KB\n";
    }
    // Flat: the last run needs no more than the first, give or take a tenth and 4 MB.
    EXPECT_LE(peakKb.back(), peakKb.front() + peakKb.front() / 10 + 4096);
}

}  // namespace
