// The app facade: where the writable and asset folders are, and the settings' defaults.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/App/Application.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

// Checks which source wins for the writable folder and the assets folder, and what the other
// settings do with bad values. Application keeps these settings in static state, so TearDown
// clears both folder overrides before the next test runs. Paths are built under a temporary
// folder, environment variables are set through ScopedEnv, and refusals are read from the captured
// log.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::SetDataDir({});
        Application::SetAssetsPath({});
    }
    TempDir temp;
    LogCapture log;
};

struct DataPathCase {
    const char* name;
    // An unset variable (nullopt) and one set to an empty string are separate cases, and both must
    // fall back to HOME.
    std::optional<std::string> xdg;  // relative to the temp folder unless it starts with '.'
    const char* dataDir;             // override; empty for none
    const char* expected;            // relative to the temp folder
};

}  // namespace

TEST_F(ApplicationTest, PersistentDataPathFollowsOverrideThenXdgThenHome) {
    const DataPathCase cases[] = {
        {"xdg", "xdg", "", "xdg/unjam"},
        {"home when xdg unset", std::nullopt, "", "home/.local/share/unjam"},
        {"home when xdg empty", "", "", "home/.local/share/unjam"},
        {"relative xdg ignored", "./relative", "", "home/.local/share/unjam"},
        {"override beats xdg", "xdg", "mine/data", "mine/data"},
    };
    for (const DataPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> xdg = c.xdg;
        // Turns "xdg" into an absolute path under the temp folder, while "./relative" is passed on
        // unchanged to show that a relative value is ignored.
        if (xdg && !xdg->empty() && xdg->front() != '.') xdg = (temp / *xdg).string();
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
        ScopedEnv homeEnv("HOME", (temp / "home").string());
        // An empty path also removes the override left by an earlier row. An override is used
        // exactly as given, without the "unjam" folder added to the other two sources.
        Application::SetDataDir(*c.dataDir ? temp / c.dataDir : fs::path());

        const fs::path path = Application::PersistentDataPath();
        EXPECT_EQ(path, temp / c.expected);
        EXPECT_TRUE(fs::is_directory(path)) << "created on first use";
    }
}

TEST_F(ApplicationTest, EmptyDataDirRestoresDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
    Application::SetDataDir(temp / "override");
    // Proves the override took effect first; without that, the check after the reset would show
    // nothing.
    ASSERT_EQ(Application::PersistentDataPath(), temp / "override");
    Application::SetDataDir({});
    EXPECT_EQ(Application::PersistentDataPath(), temp / "xdg" / "unjam");
}

TEST_F(ApplicationTest, UncreatableDataDirIsReported) {
    // A regular file at that path makes creating the folder fail whatever rights the user has.
    temp.Write("taken", "a file where the folder should be");
    Application::SetDataDir(temp / "taken");
    // The path is returned even though it is unusable, so the log is where the failure shows.
    EXPECT_EQ(Application::PersistentDataPath(), temp / "taken");
    EXPECT_TRUE(log.Has(LogLevel::Error, "writable folder"));
}

TEST_F(ApplicationTest, AssetsPathPrefersOverrideThenEnvironment) {
    ScopedEnv assets("UNJAM_ASSETS", (temp / "from-env").string());
    EXPECT_EQ(Application::AssetsPath(), temp / "from-env");
    Application::SetAssetsPath(temp / "set");
    EXPECT_EQ(Application::AssetsPath(), temp / "set");
}

TEST_F(ApplicationTest, SettingsDefaultsAndRefusals) {
    EXPECT_EQ(Application::InternetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // The rate is 30 when 0 is tried, so getting 60 back shows that a refused value restores the
    // default and does not keep the last good one.
    for (int bad : {0, -1, 100000}) {
        log.Clear();
        Application::SetTargetFrameRate(bad);
        EXPECT_EQ(Application::TargetFrameRate(), Application::kDefaultTargetFrameRate) << bad;
        EXPECT_TRUE(log.Has(LogLevel::Error, "frame rate")) << bad;
    }
    // TearDown does not reset the version, so it is saved here and put back at the end.
    const std::string version = Application::Version();
    Application::SetVersion("2.3.4");
    EXPECT_EQ(Application::Version(), "2.3.4");
    Application::SetVersion(version);
}
