// How a generated map's catalogue row reads: its budget, camera, rescue time and flags.
#include "tools/levelgen/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

namespace {

// Turns one planned level and one generated map into a comma-separated catalogue row, and a whole
// plan into the tutorial table. Row joins the plan's flags and boosters with the map's size, move
// budget and rescue time, and works out a camera that frames the map. Its values are written by
// position, so their order must stay that of Header.
constexpr float kFieldOfView = 60.0f;
constexpr float kAspect = 1080.0f / 1920.0f;
constexpr float kMarginCells = 1.2f;
constexpr int kTourSeconds = 5;  // the rescue tutorial's camera tour: 2.5 s at truck and house

const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string LevelCatalogue::Header() {
    return "Level,MapId,MapURL,DefaultScaleMap,TotalMoveSteps,MoneyPerCar,IsHard,Timer,CameraFoV,"
           "CameraPosX,CameraPosY,CameraPosZ,CameraAngleX,CameraAngleY,CameraAngleZ,CarSize,"
           "ArrowSize,IsRescueCar,TimeRescue,isTutorialCar,isTutorialRescueCar,isSupportUser,"
           "AddHintUnlock,AddHeliUnlock,AddHintAtLevel,AddHeliAtLevel";
}

std::string LevelCatalogue::MapId(int level, int map) {
    return "Level" + std::to_string(level) + "_" + std::to_string(map);
}

bool LevelCatalogue::IsGeneratedId(const std::string& mapId) {
    static const std::regex kGenerated("Level[0-9]+_[0-9]+");
    return std::regex_match(mapId, kGenerated);
}

std::string LevelCatalogue::Row(const PlannedLevel& plan, size_t map,
                                const Generator::GeneratedMap& g) {
    const int level = plan.level;
    const Generator::MapRecipe& recipe = plan.maps[map].recipe;
    // Far enough back that the whole map and a margin fit the portrait screen.
    float halfTan = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Height and width each ask for a distance and the larger wins. A 7 by 11 map needs about 11.6
    // for its height but 14.5 for its width, so CameraPosZ, scaled by ten and rounded, becomes
    // -145.
    float distance = std::max((g.height * 0.5f + kMarginCells) / halfTan,
                              (g.width * 0.5f + kMarginCells) / (halfTan * kAspect));
    // Integer halving leaves only the parity: an odd width gives 0.5 and an even one 0, while
    // centreY gives 1.5 or 1.
    float centreX = static_cast<float>(g.width - 2 * (g.width / 2)) * 0.5f;
    float centreY = static_cast<float>(g.height + 2 - 2 * (g.height / 2)) * 0.5f;
    // The first rescue map tours the truck and the house first, while its clock already runs.
    bool rescueTour = recipe.rescue && plan.tutorial == "Rescue";
    int rescueSeconds = recipe.rescue ? g.rescueSeconds + (rescueTour ? kTourSeconds : 0) : 0;
    bool first = map == 0;
    // Unlock boosters go on the level's first row and chest boosters on its last, so several maps
    // do not repeat them; a one-map level carries both on the same row.
    bool last = map + 1 == plan.maps.size();
    std::ostringstream row;
    row << level << "," << MapId(level, static_cast<int>(map)) << ",,1," << g.moveBudget << ",10,"
        << Bool(plan.hard) << ",60," << kFieldOfView << "," << std::lround(centreX * 10) << ","
        << std::lround(centreY * 10) << "," << -std::lround(distance * 10) << ",0,0,0,1,1,"
        << Bool(recipe.rescue) << "," << rescueSeconds << "," << Bool(level == 1 && first) << ","
        << Bool(rescueTour) << "," << Bool(level <= 3) << "," << (first ? plan.addHintUnlock : 0)
        << "," << (first ? plan.addHeliUnlock : 0) << "," << (last ? plan.addHintAtLevel : 0) << ","
        << (last ? plan.addHeliAtLevel : 0);
    return row.str();
}

std::string LevelCatalogue::TutorialTable(const std::vector<PlannedLevel>& plan) {
    std::ostringstream table;
    table << "Level,SubLevel,TutorialType\n";
    for (const PlannedLevel& p : plan) {
        // A level without a page gets no row.
        if (!p.tutorial.empty()) table << p.level << ",0," << p.tutorial << "\n";
    }
    return table.str();
}
