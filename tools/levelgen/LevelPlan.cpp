// The packaged curve, and the plan's CSV form.
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using Generator::MapRecipe;
using Generator::StreetFamily;

// Where each kind besides cars first appears, alone with its page; the pages keep this order.
struct Introduction {
    int level;
    const char* tutorial;
};
// Never on a multiple of the saw-tooth, so a lesson is never a hard level.
constexpr Introduction kIntroductions[] = {
    {7, "Bulldozer"},     {13, "Container"},  {18, "Pedestrian"},
    {23, "TrafficLight"}, {28, "Helicopter"}, {33, "Rescue"},
};
constexpr int kSawTooth = 5;  // every fifth level is hard, the one after it easy

// A small deterministic hash of a level, for choices that should look varied but never change.
unsigned Mix(int level, unsigned salt) {
    unsigned z = static_cast<unsigned>(level) * 2654435761u ^ (salt * 40503u + 0x9E3779B9u);
    z ^= z >> 15;
    z *= 2246822519u;
    z ^= z >> 13;
    return z;
}

struct Size {
    int fromLevel, width, height, fewestCars, mostCars;
};
// The map grows with the level; each size spans a range of car counts across its levels.
constexpr Size kSizes[] = {
    {1, 7, 11, 2, 7},      {16, 9, 13, 7, 11},    {41, 9, 15, 9, 14},    {101, 11, 17, 12, 18},
    {201, 11, 19, 14, 21}, {351, 13, 21, 17, 26}, {551, 15, 23, 21, 32},
};

int SizeIndex(int level) {
    int i = 0;
    for (int k = 0; k < static_cast<int>(std::size(kSizes)); ++k)
        if (level >= kSizes[k].fromLevel) i = k;
    return i;
}

// The saw-tooth: easy after a hard level, rising to the next hard one.
double ToothFactor(int level) {
    switch (level % kSawTooth) {
        case 1:
            return 0.7;
        case 2:
            return 0.85;
        case 3:
            return 0.95;
        case 4:
            return 1.05;
        default:
            return 1.3;  // the hard level
    }
}

const Introduction* IntroductionAt(int level) {
    for (const Introduction& intro : kIntroductions)
        if (intro.level == level) return &intro;
    return nullptr;
}

bool Known(int level, const char* kind) {
    for (const Introduction& intro : kIntroductions)
        if (std::string(intro.tutorial) == kind) return level > intro.level;
    return false;
}

StreetFamily FamilyFor(int level) {
    // New families join as the player settles in; then the choice varies level by level.
    if (level <= 10) return StreetFamily::Grid;
    int known = level <= 20 ? 2 : level <= 30 ? 3 : level <= 45 ? 4 : Generator::kStreetFamilies;
    return static_cast<StreetFamily>(Mix(level, 1) % static_cast<unsigned>(known));
}

// The score band of a map: around what maps of its size and cars score (measured on the
// generator's own output), so no map stands far above its neighbours on the curve, and the
// generator keeps trying for one that is not far below.
void Band(MapRecipe& recipe) {
    int kinds = (recipe.bulldozers > 0) + (recipe.containers > 0) + (recipe.pedestrians > 0) +
                (recipe.lights > 0) + (recipe.helicopterPads > 0) + recipe.rescue;
    double expected = 0.9 + 0.24 * recipe.cars + 0.3 * kinds;
    recipe.minDifficulty = 0.55 * expected;
    recipe.maxDifficulty = 1.35 * expected + 0.8;
}

// One generated map of a level: its size, streets, cars and the kinds mixed in.
MapRecipe MapFor(int level, int map, int maps, bool hard) {
    const Size& size = kSizes[SizeIndex(level)];
    const int next = SizeIndex(level) + 1 < static_cast<int>(std::size(kSizes))
                         ? kSizes[SizeIndex(level) + 1].fromLevel
                         : 1001;
    double within = std::clamp(
        static_cast<double>(level - size.fromLevel) / std::max(1, next - size.fromLevel), 0.0, 1.0);
    MapRecipe recipe;
    recipe.width = size.width;
    recipe.height = size.height;
    recipe.streets = FamilyFor(level + map * 7);
    double cars = size.fewestCars + (size.mostCars - size.fewestCars) * within;
    cars *= ToothFactor(level);
    // The earlier maps of a level warm up with fewer cars.
    cars *= 1.0 - 0.15 * (maps - 1 - map);
    recipe.cars = std::max(2, static_cast<int>(std::lround(cars)));
    recipe.turnPercent = level <= 3 ? 0 : 20 + static_cast<int>(Mix(level, 2) % 16);
    recipe.uTurnPercent = level <= 12 ? 0 : 4 + static_cast<int>(Mix(level, 3) % 7);

    if (const Introduction* intro = IntroductionAt(level)) {
        // Introduced alone, on a small easy map.
        recipe.width = 9;
        recipe.height = 13;
        recipe.cars = 5;
        recipe.turnPercent = 0;
        recipe.uTurnPercent = 0;
        recipe.streets = StreetFamily::Grid;
        std::string kind = intro->tutorial;
        if (kind == "Bulldozer") recipe.bulldozers = 1, recipe.rocksPerBulldozer = 2;
        if (kind == "Container") recipe.containers = 1;
        if (kind == "Pedestrian") recipe.pedestrians = 1;
        if (kind == "TrafficLight") recipe.lights = 1;
        if (kind == "Helicopter") recipe.helicopterPads = 1;
        if (kind == "Rescue") recipe.rescue = true;
    } else {
        // Up to three known kinds mixed in, more often later; amounts grow with the map.
        const int scale = 1 + (size.width >= 11) + (size.width >= 15);
        unsigned pick = Mix(level * 3 + map, 4);
        int kinds = level < 60 ? 1 + static_cast<int>(pick % 2) : 1 + static_cast<int>(pick % 3);
        const char* order[] = {"Bulldozer",    "Container",  "Pedestrian",
                               "TrafficLight", "Helicopter", "Rescue"};
        for (int k = 0, start = static_cast<int>(Mix(level, 5) % 6); k < 6 && kinds > 0; ++k) {
            std::string kind = order[(start + k) % 6];
            if (!Known(level, kind.c_str()) || Mix(level + k, 6) % 3 == 0) continue;
            // Walks, lights, pads and the fire keep time from the level's start, and a later
            // map of the level waits hidden until its turn: they go on the first map only.
            bool clocked = kind == "Pedestrian" || kind == "TrafficLight" || kind == "Helicopter" ||
                           kind == "Rescue";
            if (clocked && map > 0) continue;
            // A rescue map is a compact one (below), which would not make a hard level hard.
            if (kind == "Rescue" && hard) continue;
            --kinds;
            if (kind == "Bulldozer") recipe.bulldozers = scale, recipe.rocksPerBulldozer = 2;
            if (kind == "Container") recipe.containers = 1 + scale;
            if (kind == "Pedestrian") recipe.pedestrians = scale;
            if (kind == "TrafficLight") recipe.lights = 1 + scale;
            if (kind == "Helicopter") recipe.helicopterPads = 1;
            if (kind == "Rescue") recipe.rescue = true;
        }
    }
    // A rescue is about the truck's way and the clock, on a compact map without crossings or
    // lights: each of those multiplies the moments worth trying, and the proof gets slow.
    if (recipe.rescue && !IntroductionAt(level)) {
        recipe.width = std::min(recipe.width, 9);
        recipe.height = std::min(recipe.height, 15);
        recipe.cars = std::min(recipe.cars, 12);
        recipe.pedestrians = 0;
        recipe.lights = 0;
    }
    // Hard levels give less room over par.
    recipe.slack = hard ? 2 + recipe.cars / 12 : 3 + recipe.cars / 6 + (level <= 10 ? 2 : 0);
    Band(recipe);
    return recipe;
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::vector<PlannedLevel> LevelPlan::Default(int levels) {
    std::vector<PlannedLevel> plan;
    int firstHard = 0;
    for (int level = 1; level <= levels; ++level) {
        PlannedLevel p;
        p.level = level;
        const Introduction* intro = IntroductionAt(level);
        // The first levels teach; a level that introduces a kind is never hard.
        p.hard = level >= 10 && level % kSawTooth == 0 && !intro;
        if (p.hard && !firstHard) firstHard = level;
        if (level == 1) p.tutorial = "TapCar";
        if (intro) p.tutorial = intro->tutorial;
        int maps = level <= 10 || intro ? 1
                   : p.hard             ? 1 + (level > 200)
                            : 1 + (Mix(level, 7) % 3 == 0) + (level > 150 && level % 4 == 2);
        for (int m = 0; m < maps; ++m)
            p.maps.push_back({MapFor(level, m, maps, p.hard), ""});
        // Chests after hard levels; a helicopter every fourth of them.
        if (p.hard) {
            p.addHintAtLevel = 1;
            p.addHeliAtLevel = (level / kSawTooth) % 4 == 0 ? 1 : 0;
        }
        plan.push_back(p);
    }
    // The hint opens on the level before the first hard one, so it is there when needed; the
    // helicopter booster on the first hard level after pads have been met.
    const int heliIntro = kIntroductions[4].level;
    for (PlannedLevel& p : plan) {
        if (firstHard && p.level == firstHard - 1) p.addHintUnlock = 2;
        if (p.hard && p.level > heliIntro && p.level <= heliIntro + kSawTooth) p.addHeliUnlock = 1;
    }
    return plan;
}

std::vector<std::string> LevelPlan::SplitLine(const std::string& line) {
    std::vector<std::string> values;
    std::stringstream in(line);
    for (std::string v; std::getline(in, v, ',');)
        values.push_back(v);
    if (!line.empty() && line.back() == ',') values.push_back("");
    return values;
}

std::string LevelPlan::Header() {
    return "Level,Map,HandMade,Width,Height,Streets,Cars,TurnPercent,UTurnPercent,Bulldozers,"
           "RocksPerBulldozer,Containers,Pedestrians,Lights,HelicopterPads,Rescue,MinDifficulty,"
           "MaxDifficulty,Slack,IsHard,Tutorial,AddHintUnlock,AddHeliUnlock,AddHintAtLevel,"
           "AddHeliAtLevel";
}

std::string LevelPlan::Write(const std::vector<PlannedLevel>& plan) {
    std::ostringstream out;
    out << Header() << "\n";
    for (const PlannedLevel& p : plan) {
        for (size_t m = 0; m < p.maps.size(); ++m) {
            const MapRecipe& s = p.maps[m].recipe;
            char band[64];
            std::snprintf(band, sizeof band, "%.2f,%.2f", s.minDifficulty, s.maxDifficulty);
            out << p.level << "," << m << "," << p.maps[m].handMade << "," << s.width << ","
                << s.height << "," << Generator::FamilyName(s.streets) << "," << s.cars << ","
                << s.turnPercent << "," << s.uTurnPercent << "," << s.bulldozers << ","
                << s.rocksPerBulldozer << "," << s.containers << "," << s.pedestrians << ","
                << s.lights << "," << s.helicopterPads << "," << Bool(s.rescue) << "," << band
                << "," << s.slack << "," << Bool(p.hard) << "," << p.tutorial << ","
                << p.addHintUnlock << "," << p.addHeliUnlock << "," << p.addHintAtLevel << ","
                << p.addHeliAtLevel << "\n";
        }
    }
    return out.str();
}

std::optional<std::vector<PlannedLevel>> LevelPlan::Read(const std::string& text,
                                                         std::string& error) {
    std::vector<PlannedLevel> plan;
    std::istringstream lines(text);
    std::string line;
    const size_t columns = SplitLine(Header()).size();
    std::getline(lines, line);
    if (line.rfind("Level,Map,", 0) != 0) {
        error = "line 1: not a level plan (expected the header " + Header() + ")";
        return std::nullopt;
    }
    for (int number = 2; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> v = SplitLine(line);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (v.size() != columns) return fail("expected " + std::to_string(columns) + " values");
        PlannedMap map;
        MapRecipe& s = map.recipe;
        int level = 0;
        try {
            level = std::stoi(v[0]);
            map.handMade = v[2];
            s.width = std::stoi(v[3]);
            s.height = std::stoi(v[4]);
            s.cars = std::stoi(v[6]);
            s.turnPercent = std::stoi(v[7]);
            s.uTurnPercent = std::stoi(v[8]);
            s.bulldozers = std::stoi(v[9]);
            s.rocksPerBulldozer = std::stoi(v[10]);
            s.containers = std::stoi(v[11]);
            s.pedestrians = std::stoi(v[12]);
            s.lights = std::stoi(v[13]);
            s.helicopterPads = std::stoi(v[14]);
            s.rescue = v[15] == "true";
            s.minDifficulty = std::stod(v[16]);
            s.maxDifficulty = std::stod(v[17]);
            s.slack = std::stoi(v[18]);
        } catch (const std::exception&) {
            return fail("a number does not read");
        }
        auto family = Generator::FamilyFromName(v[5]);
        if (!family) return fail("unknown street family \"" + v[5] + "\"");
        s.streets = *family;
        if (map.handMade.empty() && (s.width < 7 || s.height < 7 || s.width > 31 || s.height > 41))
            return fail("map size out of range (7 to 31 by 7 to 41)");
        if (level < 1 || (!plan.empty() && level < plan.back().level))
            return fail("levels must run upwards from 1");
        if (plan.empty() || plan.back().level != level) {
            PlannedLevel p;
            p.level = level;
            p.hard = v[19] == "true";
            p.tutorial = v[20];
            try {
                p.addHintUnlock = std::stoi(v[21]);
                p.addHeliUnlock = std::stoi(v[22]);
                p.addHintAtLevel = std::stoi(v[23]);
                p.addHeliAtLevel = std::stoi(v[24]);
            } catch (const std::exception&) {
                return fail("a booster count does not read");
            }
            plan.push_back(p);
        }
        plan.back().maps.push_back(map);
    }
    return plan;
}
