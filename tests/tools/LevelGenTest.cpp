// The level tool: a plan and a seed give the same files every time (whatever the thread
// count), hand-made maps and rows nobody planned survive a regeneration byte for byte, and a
// plan reads back as it was written, with a clear error for a row that does not read.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/TempDir.h"
#include "tools/levelgen/CatalogueBuilder.h"
#include "tools/levelgen/LevelPlan.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempDir;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under a folder, by relative path.
std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Read(entry.path());
    }
    return files;
}

bool Build(const fs::path& out, const std::vector<PlannedLevel>& plan, int jobs,
           std::uint32_t seed = 11) {
    std::string error;
    CatalogueBuilder builder(out, seed, jobs);
    bool ok = builder.Build(plan, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

}  // namespace

TEST(LevelGen, TheSamePlanAndSeedGiveIdenticalFilesOnAnyNumberOfThreads) {
    const std::vector<PlannedLevel> plan = LevelPlan::Default(9);
    TempDir a, b, c;
    ASSERT_TRUE(Build(a.path(), plan, 1));
    ASSERT_TRUE(Build(b.path(), plan, 4));
    ASSERT_TRUE(Build(c.path(), plan, 4, 12));
    std::map<std::string, std::string> first = Files(a.path()), second = Files(b.path());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first.count("Maps/Level9_0Generate.json"));
    EXPECT_NE(Files(c.path())["Maps/Level9_0Generate.json"], first["Maps/Level9_0Generate.json"]);
}

TEST(LevelGen, HandMadeMapsAndUnplannedRowsAreKeptByteForByte) {
    TempDir out;
    // An old catalogue: a generated row, a hand-made map the plan names, a row no plan knows
    // (with its own spacing and a CRLF ending) and the hand-made files.
    const std::string header = "Level,MapId,MapURL,TotalMoveSteps\n";
    const std::string handRow = "2,Downtown,,1,17,10,true,60,55,0,5,-190,0,0,0,1,1,false,0";
    const std::string oddRow = "5,Harbour , ,1,9,10,false,60,60,0,0,0,0,0,0,1,1,false,0\r";
    out.Write("configs/LevelOrder.csv",
              header + "1,Level1_0,,1,4\n" + handRow + "\n" + oddRow + "\n" + "7,Level7_3,,1,4\n");
    out.Write("Maps/DowntownGenerate.json", "{\"hand\": \"made\"}\n");
    out.Write("Maps/Harbour Generate.json", "{}");
    out.Write("Maps/Level7_3Generate.json", "stale");

    std::vector<PlannedLevel> plan = LevelPlan::Default(3);
    plan[1].maps.push_back({{}, "Downtown"});
    ASSERT_TRUE(Build(out.path(), plan, 2));

    std::string catalogue = Read(out / "configs/LevelOrder.csv");
    EXPECT_NE(catalogue.find("\n" + handRow + "\n"), std::string::npos);
    EXPECT_NE(catalogue.find("\n" + oddRow + "\n"), std::string::npos) << "never dropped";
    // The hand-made map plays after the level's generated one; the odd row after level 3.
    EXPECT_LT(catalogue.find("\n2,Level2_0,"), catalogue.find(handRow));
    EXPECT_LT(catalogue.find("\n3,Level3_0,"), catalogue.find(oddRow));
    EXPECT_EQ(Read(out / "Maps/DowntownGenerate.json"), "{\"hand\": \"made\"}\n");
    EXPECT_EQ(Read(out / "Maps/Harbour Generate.json"), "{}");
    // The generator's own rows and files are its to replace.
    EXPECT_EQ(catalogue.find("Level7_3"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "Maps/Level7_3Generate.json"));
    EXPECT_TRUE(fs::exists(out / "Maps/Level3_0Generate.json"));

    // A plan naming a hand-made map that is not there is refused, and nothing is written.
    plan[2].maps.push_back({{}, "Nowhere"});
    std::string error;
    CatalogueBuilder builder(out.path(), 11, 1);
    EXPECT_FALSE(builder.Build(plan, error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos);
    EXPECT_EQ(Read(out / "configs/LevelOrder.csv"), catalogue);
}

TEST(LevelGen, APlanReadsBackAsWrittenAndBadRowsAreNamed) {
    const std::vector<PlannedLevel> plan = LevelPlan::Default(60);
    const std::string text = LevelPlan::Write(plan);
    std::string error;
    auto read = LevelPlan::Read(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(LevelPlan::Write(*read), text);

    const std::string good = text.substr(
        text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
    auto with = [&](int column, const std::string& value) {
        std::vector<std::string> v;
        std::stringstream in(good);
        for (std::string s; std::getline(in, s, ',');)
            v.push_back(s);
        v.resize(25);
        v[static_cast<size_t>(column)] = value;
        std::string line;
        for (size_t i = 0; i < v.size(); ++i)
            line += (i ? "," : "") + v[i];
        return LevelPlan::Header() + "\n" + line + "\n";
    };
    const struct {
        std::string text;
        const char* says;
    } bad[] = {
        {with(5, "Maze"), "unknown street family"},
        {with(3, "5"), "size out of range"},
        {with(6, "many"), "does not read"},
        {with(0, "0"), "levels must run upwards"},
        {LevelPlan::Header() + "\n1,0\n", "expected 25 values"},
        {"Level,MapId\n", "not a level plan"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.says);
        EXPECT_FALSE(LevelPlan::Read(b.text, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}
