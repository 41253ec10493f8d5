// Packaged text assets: how names find files, and which names are refused.
#include <gtest/gtest.h>

#include "engine/App/Application.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "engine/App/TextAssets.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Checks how TextAssets::Load turns a name into a file in the assets folder. The fixture points
// Application at a fresh temporary folder and clears that setting afterwards; the tests write
// files there and load them by name. A missing file and a refused name both return nullopt, so the
// log tells them apart: a warning for the first, an error for the second.
class TextAssetsTest : public ::testing::Test {
protected:
    TextAssetsTest() { Application::SetAssetsPath(assets.path()); }
    ~TextAssetsTest() override { Application::SetAssetsPath({}); }
    TempDir assets;
    LogCapture log;
};

}  // namespace

TEST_F(TextAssetsTest, NamesResolveWithOrWithoutExtension) {
    assets.Write("configs/firebaseconfig.json", "{\"a\":1}");
    assets.Write("LevelOrder.text", "1,2,3");
    assets.Write("Maps/Map1Generate.json", "map");
    assets.Write("Maps/Map1Generate.txt", "not preferred: .json comes first");
    assets.Write("tiles/roads.tsx", "<tileset/>");
    assets.Write("plain", "exact");
    // With both "plain" and "plain.json" present, loading "plain" must not go on to try
    // extensions.
    assets.Write("plain.json", "exact name wins");
    assets.Write("v1.2/notes.csv", "a,b");
    assets.Write("empty.txt", "");

    const std::pair<const char*, const char*> cases[] = {
        {"configs/firebaseconfig", "{\"a\":1}"},
        {"configs/firebaseconfig.json", "{\"a\":1}"},
        {"LevelOrder", "1,2,3"},
        {"LevelOrder.text", "1,2,3"},
        {"Maps/Map1Generate", "map"},
        {"tiles/roads", "<tileset/>"},
        {"plain", "exact"},
        {"v1.2/notes", "a,b"},  // a dot in a folder name is not an extension
        {"./plain", "exact"},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        // Wrapping the text in an optional keeps an empty file, which loads as "", distinct from
        // nullopt.
        EXPECT_EQ(TextAssets::Load(name), std::optional<std::string>(text)) << name;
    }
    EXPECT_FALSE(log.Has(LogLevel::Warning));
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(TextAssetsTest, MissingAssetIsNulloptWithWarning) {
    assets.Write("configs/other.json", "x");
    // Directories that match a name, directly or once .json is added, must not count as assets.
    std::filesystem::create_directories(assets / "configs/folder.json");
    for (const char* name : {"configs/firebaseconfig", "configs", "configs/folder"}) {
        log.Clear();
        EXPECT_EQ(TextAssets::Load(name), std::nullopt) << name;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "not found")) << name;
    }
}

TEST_F(TextAssetsTest, NamesLeavingTheAssetsFolderAreRefused) {
    // A file just outside the assets folder that an escaping name would reach.
    TempDir outside;
    // The file really exists and would be found by its extension, so nullopt here means the name
    // was refused and not merely missing.
    outside.Write("secret.txt", "private");
    const std::string escape = "../" + outside.path().filename().string() + "/secret";
    assets.Write("sub/inner.txt", "inner");
    // The last name would end up inside the assets folder at a real file, yet it is refused as
    // well: ".." is not accepted even when the path comes back. Absolute paths and the empty name
    // are turned away in the same manner.
    for (const std::string& name :
         {escape, std::string("sub/../../") + outside.path().filename().string() + "/secret",
          (outside / "secret").string(), std::string("/etc/hostname"), std::string(""),
          std::string("sub/../sub/inner")}) {
        // Clearing makes each name produce its own error; one from an earlier name would hide a
        // silent failure.
        log.Clear();
        EXPECT_EQ(TextAssets::Load(name), std::nullopt) << name;
        EXPECT_TRUE(log.Has(LogLevel::Error, "Refused")) << name;
    }
}
