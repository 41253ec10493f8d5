// The validator names the fault of each broken map, and a sound map passes with its par.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CatalogueValidator.h"
#include "app/ValidateCommand.h"
#include "game/Board/MapValidator.h"
#include "support/MapBuilder.h"
#include "support/TempDir.h"

namespace {

using Corvane::eRotation;
using Engine::Testing::MapBuilder;

// Builds small maps in memory, turns them into JSON text and checks what the validators report
// about them. Sound() gives a map that passes; broken variants add one fault to it, cut its Car
// layer with Without(), or start from a bare street. ValidateMap judges the text of one map,
// ValidateCatalogue compares a folder's CSV tables with its map files, and RunValidate adds the
// exit code and the printed JSON. Faults are recognised by their code string, so messages can be
// reworded freely.
constexpr std::uint32_t kCar = 4, kHouse = 20;

// A 9 × 5 map: a street along y = 1 with a car at its left end, houses below.
MapBuilder Sound() {
    // Nine columns put x = 0 in the middle, so x runs from -4 to 4.
    MapBuilder map(9, 5);
    map.RoadRow(1, -4, 4);
    map.Actor(-4, 1, kCar, eRotation::Right);
    for (int x = -4; x <= 4; ++x)
        map.Set("Decorate", x, 0, kHouse);
    return map;
}

std::string Without(const std::string& json, int cells) {
    // The Car layer's data loses its last cells.
    nlohmann::json map = nlohmann::json::parse(json);
    // The loop must bind by reference: a copy of the layer would lose the cells while the dumped
    // map kept them.
    for (auto& layer : map["layers"]) {
        if (layer["name"] != "Car") continue;
        for (int i = 0; i < cells; ++i)
            layer["data"].erase(layer["data"].size() - 1);
    }
    return map.dump();
}

TEST(Validate, NamesTheFaultOfEachBrokenMap) {
    struct Case {
        const char* fault;
        // A function rather than a finished string, so a map is built when its turn in the loop
        // comes.
        std::function<std::string()> map;
        // The move budget given to ValidateMap. It stays at 5 where another fault is under test
        // and drops to 1 for the case about the budget itself.
        int budget;
    };
    const Case cases[] = {
        {"vehicle-off-road",
         [] {
             MapBuilder m = Sound();
             m.Actor(0, 0, kCar, eRotation::Right);  // on the houses
             return m.Json();
         },
         5},
        {"vehicle-off-grid",
         [] {
             MapBuilder m = Sound();
             m.Actor(4, 1, kCar, eRotation::Right);  // its front past the right edge
             return m.Json();
         },
         5},
        {"vehicles-overlap",
         [] {
             // A car covers its own cell and the one ahead of it. The first car takes x = -4 and
             // -3, so a second one placed at -3 collides with its front half.
             MapBuilder m = Sound();
             m.Actor(-3, 1, kCar, eRotation::Right);  // shares (-3, 1) with the first car
             return m.Json();
         },
         5},
        {"unknown-code",
         [] {
             MapBuilder m = Sound();
             // The cell (2, 1) is on the street and clear of the first car, which leaves the value
             // 9 as the only fault.
             m.Set("Car", 2, 1, 9);
             return m.Json();
         },
         5},
        {"layer-size", [] { return Without(Sound().Json(), 5); }, 5},
        {"no-vehicles",
         [] {
             // Starts from an empty builder because Sound() already holds a car.
             MapBuilder m(9, 5);
             m.RoadRow(1, -4, 4);
             return m.Json();
         },
         5},
        {"unwinnable",
         [] {
             MapBuilder m = Sound();
             // The cars face each other on a single street, so each blocks the other's way out and
             // no number of moves helps.
             m.Actor(2, 1, kCar, eRotation::Left);  // nose to nose with the first car
             return m.Json();
         },
         5},
        {"budget-below-par",
         [] {
             MapBuilder m = Sound();
             // Both cars head right, and the one in front has to leave before the one behind can:
             // two moves, one more than the budget of 1.
             m.Actor(0, 1, kCar, eRotation::Right);  // par 2
             return m.Json();
         },
         1},
    };
    for (const Case& c : cases) {
        MapReport report = ValidateMap(c.map(), {c.fault, c.budget, false});
        EXPECT_TRUE(report.HasErrors()) << c.fault;
        // HasErrors alone would also accept a map rejected for some other reason, so the expected
        // code is looked up too.
        EXPECT_NE(report.Find(c.fault), nullptr) << c.fault << " not named";
    }
    MapReport sound = ValidateMap(Sound().Json(), {"sound", 3, false});
    // The streamed message is evaluated only when the check fails, so front() is not called on a
    // sound map's empty list.
    EXPECT_FALSE(sound.HasErrors()) << sound.findings.front().message;
    ASSERT_TRUE(sound.solve);
    EXPECT_EQ(sound.solve->par, 1);
    // Slack is what the budget leaves over par: 3 - 1 = 2.
    EXPECT_EQ(sound.solve->profile.slack, 2);
}

TEST(Validate, ARescueMapNeedsItsTruckPositionAndHouse) {
    // The last option marks the map as a rescue level, which asks for pieces that Sound() does not
    // place.
    MapReport report = ValidateMap(Sound().Json(), {"rescue", 5, true});
    int missing = 0;
    for (const Finding& f : report.findings)
        missing += f.code == "rescue-incomplete" ? 1 : 0;
    // The three missing pieces share one code, so findings are counted; Find would not show how
    // many there are.
    EXPECT_EQ(missing, 3);
}

TEST(Validate, CatalogueRowsAndMapFilesMatch) {
    Engine::Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "configs");
    std::filesystem::create_directories(dir.path() / "Maps");
    // Both rows belong to level 1, but only map A gets a file below.
    std::ofstream(dir.path() / "configs" / "LevelOrder.csv")
        << "Level,MapId,TotalMoveSteps,IsRescueCar\n1,A,3,false\n1,B,3,false\n";
    // Level 1 is in the level order and level 2 is not, so just the second row is at fault.
    std::ofstream(dir.path() / "configs" / "TutorialData.csv")
        << "Level,SubLevel,TutorialType\n1,1,TapCar\n2,0,Bulldozer\n";
    std::ofstream(dir.path() / "Maps" / "AGenerate.json") << Sound().Json();
    std::ofstream(dir.path() / "Maps" / "StrayGenerate.json") << Sound().Json();
    ValidationReport report = ValidateCatalogue(dir.path(), 2);
    std::vector<std::string> codes;
    for (const Finding& f : report.catalogue)
        codes.push_back(f.code);
    // Comparing the whole list fixes the order and rules out extra findings: B has no file, Stray
    // has no row, and tutorial level 2 has no level.
    EXPECT_EQ(codes, (std::vector<std::string>{"missing-map", "map-not-in-catalogue",
                                               "tutorial-level-missing"}));
    // Only A has both a row and a file. Its own report has no errors, yet the whole report fails
    // because of the catalogue findings.
    ASSERT_EQ(report.maps.size(), 1u);
    EXPECT_FALSE(report.maps[0].HasErrors());
    EXPECT_TRUE(report.HasErrors());
}

TEST(Validate, TheCommandExitsWithOneOnAnyErrorAndPrintsJsonForTools) {
    Engine::Testing::TempDir dir;
    const std::string sound = dir.Write("sound.json", Sound().Json()).string();
    MapBuilder stuck = Sound();
    stuck.Actor(2, 1, kCar, eRotation::Left);
    const std::string broken = dir.Write("stuck.json", stuck.Json()).string();
    std::ostringstream out, err;
    EXPECT_EQ(RunValidate({sound}, true, out, err), 0);
    nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["ok"], true);
    EXPECT_EQ(report["maps"][0]["par"], 1);

    // Empties the stream, since the second report would otherwise follow the first and the text
    // would no longer parse as one JSON document.
    out.str("");
    EXPECT_EQ(RunValidate({sound, broken}, true, out, err), 1);
    report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["errors"], 1);
    // Maps are reported in the order of the arguments, so index 1 is the stuck one.
    EXPECT_EQ(report["maps"][1]["errors"][0]["code"], "unwinnable");
}

}  // namespace
