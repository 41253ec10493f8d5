// game/ has no circle of files: a header and its source are one unit, and a unit that includes
// another's header depends on it (to call it, mostly). A circle inside one actor kind's folder
// (game/Cars/<Kind>/) is that kind's own business; any other circle fails, one inside the
// kinds' shared Common/ too: every kind builds on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace {

using Units = std::set<std::string>;

// Unit (path without extension, from the source root) -> the units it includes.
std::map<std::string, Units> ReadIncludes(const std::filesystem::path& root) {
    std::map<std::string, Units> graph;
    const std::regex include(R"re(^\s*#\s*include\s+"(game/[^"]+)\.(h|cpp)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        const std::string unit = relative.replace_extension().generic_string();
        Units& uses = graph[unit];
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, include) && m[1] != unit) uses.insert(m[1]);
        }
    }
    return graph;
}

// The strongly connected parts of more than one unit (Tarjan).
std::vector<Units> Circles(const std::map<std::string, Units>& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<Units> circles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph.at(v)) {
            if (!graph.count(w)) continue;
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        Units part;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            part.insert(w);
        } while (w != v);
        if (part.size() > 1) circles.push_back(part);
    };
    for (const auto& [unit, uses] : graph) {
        if (!index.count(unit)) visit(unit);
    }
    return circles;
}

// game/Cars/<Kind>/ of a unit, or empty (also for the kinds' shared Common/).
std::string ActorKind(const std::string& unit) {
    const std::string prefix = "game/Cars/";
    if (unit.rfind(prefix, 0) != 0) return {};
    const size_t slash = unit.find('/', prefix.size());
    if (slash == std::string::npos) return {};
    std::string kind = unit.substr(0, slash);
    return kind == "game/Cars/Common" ? std::string() : kind;
}

bool Allowed(const Units& circle) {
    const std::string kind = ActorKind(*circle.begin());
    return !kind.empty() && std::all_of(circle.begin(), circle.end(),
                                        [&](const std::string& u) { return ActorKind(u) == kind; });
}

std::string Describe(const Units& units) {
    std::ostringstream out;
    for (const std::string& u : units)
        out << "\n  " << u;
    return out.str();
}

}  // namespace

TEST(FileCirclesTest, NoNewCircleOfFilesInTheGame) {
    const auto graph = ReadIncludes(Engine::Testing::FixturesDir().parent_path().parent_path());
    ASSERT_GT(graph.size(), 100u) << "the game's sources were not found";
    for (const Units& circle : Circles(graph))
        EXPECT_TRUE(Allowed(circle)) << "a new circle of files:" << Describe(circle);
}

TEST(FileCirclesTest, TheCheckSeesCirclesAndLetsAnActorKindKeepItsOwn) {
    std::map<std::string, Units> graph = {
        {"game/Cars/Car/A", {"game/Cars/Car/B"}},
        {"game/Cars/Car/B", {"game/Cars/Car/A"}},
        {"game/Cars/Bus/C", {"game/Managers/D"}},
        {"game/Managers/D", {"game/Cars/Bus/C"}},
        {"game/Managers/E", {"game/Managers/D"}},
        {"game/Cars/Common/F", {"game/Cars/Common/G"}},
        {"game/Cars/Common/G", {"game/Cars/Common/F"}},
    };
    std::vector<Units> circles = Circles(graph);
    ASSERT_EQ(circles.size(), 3u);
    int refused = 0;
    for (const Units& circle : circles)
        refused += Allowed(circle) ? 0 : 1;
    EXPECT_EQ(refused, 2);  // the bus and the manager, the shared two; the car's own two pass
}

TEST(FileCirclesTest, ManagerHeadersIncludeNoInterfaceHeader) {
    const auto graph = ReadIncludes(Engine::Testing::FixturesDir().parent_path().parent_path());
    for (const auto& [unit, uses] : graph) {
        if (unit.rfind("game/Managers/", 0) != 0) continue;
        std::ifstream in(Engine::Testing::FixturesDir().parent_path().parent_path() /
                         (unit + ".h"));
        for (std::string line; std::getline(in, line);)
            EXPECT_EQ(line.find("#include \"game/GUI/"), std::string::npos)
                << unit << ".h: " << line;
    }
}

// The board and its actors tell level play what happened and ask it through the board's own
// interfaces; they name no screen, no record and no manager above them (sound and the event log
// are services every part may use).
TEST(FileCirclesTest, TheBoardAndItsActorsNameNothingAboveThem) {
    const std::filesystem::path root = Engine::Testing::FixturesDir().parent_path().parent_path();
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    const std::regex above(R"re(^(game/(GUI|UserData|Screens)|framework/GUI)/)re");
    const std::set<std::string> managersTheyMayName = {
        "game/Managers/PuzzleCarManager.h", "game/Managers/PuzzleCarBoard.h",
        "game/Managers/PuzzleCarHost.h",    "game/Managers/PuzzleCarSignals.h",
        "game/Managers/CurrentInstance.h",  "game/Managers/GameEvents.h",
        "game/Managers/AudioController.h",  "game/Managers/TileMap.h",
        "game/Managers/GameConfig.h"};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game/Cars"))
        files.push_back(entry.path());
    for (const char* board : {"PuzzleCarManager.h", "PuzzleCarManager.cpp"})
        files.push_back(root / "game/Managers" / board);
    ASSERT_GT(files.size(), 20u);
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[1];
            const bool manager =
                header.rfind("game/Managers/", 0) == 0 && !managersTheyMayName.count(header);
            EXPECT_FALSE(manager || std::regex_search(header, above))
                << std::filesystem::relative(file, root).generic_string() << ": " << line;
        }
    }
}
