// The headless tools end to end on fixture maps: inspect's JSON and a scripted session's events.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/BoardSession.h"
#include "app/InspectCommand.h"
#include "app/ScriptCommand.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

using Engine::Testing::FixturesDir;
using nlohmann::json;

namespace {

// The path is not checked here, so a misspelt fixture name only shows up as a failure in the test
// that loads it.
std::string Map(const char* name) {
    return (FixturesDir() / "maps" / name).string();
}

// Doubles as a format check: json::parse throws on a blank line or one that is not JSON, which
// fails the calling test.
std::vector<json> Lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(json::parse(line));
    return out;
}

}  // namespace

TEST(BoardToolsTest, InspectDescribesCellsActorsAndRoutes) {
    BoardSession session;
    std::string error;
    ASSERT_TRUE(session.Load(Map("hint_board.json"), error)) << error;
    json board = DescribeBoard(session);
    EXPECT_EQ(board["width"], 9);
    EXPECT_EQ(board["height"], 5);
    EXPECT_EQ(board["roads"].size(), 27u);
    // Asserted rather than expected, because the lines below index into the array.
    ASSERT_EQ(board["actors"].size(), 3u);
    const json& blocked = board["actors"][1];
    EXPECT_EQ(blocked["type"], "Car");
    EXPECT_EQ(blocked["name"], "Car(-4, 1, 0)");
    EXPECT_EQ(blocked["cell"], json::array({-4, 1}));
    EXPECT_EQ(blocked["direction"], "Right");
    EXPECT_EQ(blocked["canPass"], false);  // the car ahead stands in its way
    EXPECT_EQ(blocked["anchors"][1]["type"], "Last");
    // The route starts one cell to the right of the car's own cell (-4, 1), in line with its
    // direction.
    EXPECT_EQ(blocked["anchors"][1]["route"][0], json::array({-3, 1}));
}

TEST(BoardToolsTest, InspectReportsMapsThatCannotBeBuilt) {
    std::ostringstream out, err;
    EXPECT_EQ(RunInspect(Map("missing_route.json"), out, err), 1);
    EXPECT_NE(err.str().find("\"Route\""), std::string::npos);
    // A failed inspect writes nothing to the normal output, so a reader of the JSON never gets a
    // partial board.
    EXPECT_TRUE(out.str().empty());
}

TEST(BoardToolsTest, ScriptTapsThroughTouchesAndPrintsTheGamesEvents) {
    Engine::Testing::TempDir dir;
    std::string script = (dir.path() / "play.txt").string();
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before RunScript opens it.
    std::ofstream(script) << "moves 5\n"
                             "tap Car(-4, 1, 0)\n"  // blocked: bumps and backs up
                             "until-idle 5\n"
                             "tap Car(0, 1, 0)\n"
                             "tap Car(1, 3, 0)\n"  // nearer the edge: leaves first

                             "until-idle 5\n"
                             "tap Car(-4, 1, 0)\n"
                             "until-idle 5\n"
                             "tap Nobody\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunScript({script, Map("hint_board.json"), 0}, out, err), 1);  // the bad tap
    std::vector<std::string> events;
    // Starts at a value the last check rejects, so a run without a single MoveSpent fails.
    int movesLeft = -2;
    for (const json& e : Lines(out.str())) {
        std::string name = e["event"];
        // Skipped before the frame and time check too, so that check covers just the events
        // compared below.
        if (name == "Sound" || name == "Analytics") continue;
        events.push_back(name + (e.contains("actor") ? " " + e["actor"].get<std::string>() : ""));
        if (name == "MoveSpent") movesLeft = e["moves"];
        EXPECT_TRUE(e.contains("frame") && e.contains("time"));
    }
    // The order carries the meaning. Bump names the car that was run into, not the one tapped, and
    // its move is already spent by then. Car(1, 3, 0) is tapped after Car(0, 1, 0) yet leaves
    // before it. The blocked car gets out on its second tap, once the way is free.
    std::vector<std::string> expected = {"LevelLoaded",
                                         "Tap Car(-4, 1, 0)",
                                         "MoveSpent",
                                         "Bump Car(0, 1, 0)",
                                         "Tap Car(0, 1, 0)",
                                         "MoveSpent",
                                         "Tap Car(1, 3, 0)",
                                         "MoveSpent",
                                         "VehicleLeft Car(1, 3, 0)",
                                         "VehicleLeft Car(0, 1, 0)",
                                         "Tap Car(-4, 1, 0)",
                                         "MoveSpent",
                                         "VehicleLeft Car(-4, 1, 0)",
                                         "MapWon",
                                         "Error"};
    EXPECT_EQ(events, expected);
    // Four taps reached a car, the bumping one included, so 5 - 4 = 1; the tap on Nobody costs
    // nothing.
    EXPECT_EQ(movesLeft, 1);
}

// Bytes that are not UTF-8 in a script line, an actor name and a map's file name come out
// replaced, in lines that are still JSON, and the run goes on.
TEST(BoardToolsTest, ScriptOutputReplacesBytesThatAreNotUtf8) {
    Engine::Testing::TempDir dir;
    // The byte 0xff can't occur in valid UTF-8, so the map's name tests the output as well as the
    // script does.
    const std::filesystem::path map = dir.path() / "board\xff.json";
    std::filesystem::copy_file(Map("hint_board.json"), map);
    const std::string script = (dir.path() / "play.txt").string();
    // Two bad lines come before a good one: both errors are looked for below, which shows that the
    // first does not end the run.
    std::ofstream(script) << "tap Car\xff\nfly \xfe\nwait 0.1\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunScript({script, map.string(), 0}, out, err), 1);
    std::string errors;
    // Lines parses strictly, so a raw bad byte left in the output would throw here.
    for (const json& e : Lines(out.str())) {
        if (e["event"] == "Error") errors += e["name"].get<std::string>() + "\n";
    }
    // EF BF BD is U+FFFD, the Unicode replacement character, in UTF-8; it stands where 0xff was.
    EXPECT_NE(errors.find("Car\xef\xbf\xbd"), std::string::npos) << errors;
    EXPECT_NE(errors.find("unknown command 'fly'"), std::string::npos) << errors;
}
