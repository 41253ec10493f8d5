// The effects of recorded tap sequences, frame by frame, against the lines they gave when they
// were recorded: what the board reports, the screens, sounds and analytics level play drives
// from it, in the same frames and the same order. A change to who tells whom must not move one.
//
// Each case is tests/fixtures/effects/NAME.script with its recorded NAME.events; to record
// anew after a change meant to alter them, run with UNJAM_RECORD_EFFECTS=1 and read the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "support/Fixtures.h"
#include "support/TestGlobals.h"

namespace {

struct EffectsCase {
    const char* name;
    int level;        // a packaged level, played with its interface and record
    const char* map;  // or a map of the fixtures, played on the board alone
};

const EffectsCase kCases[] = {
    {"level1", 1, ""},               // two cars out, the map won, the result screen
    {"level1_out_of_moves", 1, ""},  // a bump spends the last move
    {"level6", 6, ""},               // the bulldozer clears rocks
    {"level12", 12, ""},             // a pedestrian is hit
    {"level15", 15, ""},             // a light crossed, bumps, a win
    {"map_helicopter_pick", 0, "helicopter_pick"},
    {"map_rescue_board", 0, "rescue_board"},
};

void PrintTo(const EffectsCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TapEffectsTest : public ::testing::TestWithParam<EffectsCase> {};

}  // namespace

TEST_P(TapEffectsTest, SameEffectsInTheSameFramesAsRecorded) {
    const EffectsCase& c = GetParam();
    const std::filesystem::path dir = Engine::Testing::FixturesDir() / "effects";
    // The levels the effects were recorded on: the fixed 40-level catalogue.
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};

    ScriptOptions options;
    options.scriptPath = (dir / (std::string(c.name) + ".script")).string();
    options.level = c.level;
    if (*c.map)
        options.mapPath = (Engine::Testing::FixturesDir() / "maps" / c.map).string() + ".json";
    std::ostringstream out, err;
    RunScript(options, out, err);
    EXPECT_EQ(err.str(), "");

    const std::filesystem::path golden = dir / (std::string(c.name) + ".events");
    if (const char* record = std::getenv("UNJAM_RECORD_EFFECTS"); record && *record == '1') {
        std::ofstream(golden, std::ios::binary) << out.str();
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "no recording at " << golden;
    std::stringstream recorded;
    recorded << in.rdbuf();
    const std::vector<std::string> want = Lines(recorded.str());
    const std::vector<std::string> got = Lines(out.str());
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        ASSERT_EQ(i < got.size() ? got[i] : "(none)", i < want.size() ? want[i] : "(none)")
            << "line " << i + 1 << " of " << golden.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, TapEffectsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
