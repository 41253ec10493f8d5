// Which maps make up each packaged level, and how their catalogue rows read.
#include "tools/levelgen/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr float kFieldOfView = 60.0f;
constexpr float kAspect = 1080.0f / 1920.0f;
constexpr float kMarginCells = 1.2f;
constexpr int kCarLevels = 24;
constexpr int kTourSeconds =
    5;  // the rescue tutorial's camera tour: 2.5 s at the truck and the house

const char* Bool(bool b) {
    return b ? "true" : "false";
}

MapSpec Sized(int width, int cars, int turnPercent) {
    MapSpec spec;
    spec.width = width;
    spec.height = width + 4;
    spec.cars = cars;
    spec.turnPercent = turnPercent;
    return spec;
}

// The car-only levels: level i has 1 + i cars over its maps.
LevelPlan CarLevel(int i) {
    LevelPlan plan;
    int maps = i <= 2 ? 1 : 1 + i % 3;
    for (int m = 0; m < maps; ++m) {
        int cars = std::max(2, 1 + i - 3 * (maps - 1 - m));
        int width = cars <= 6 ? 7 : cars <= 14 ? 9 : cars <= 20 ? 11 : 13;
        plan.maps.push_back(Sized(width, cars, i <= 3 ? 0 : 30));
    }
    return plan;
}

// A level of the other kinds: where it stands in the catalogue, and its maps.
struct MixedLevel {
    int level;
    const char* tutorial;
    std::vector<MapSpec> maps;
};

MapSpec With(MapSpec spec, int bulldozers, int containers, int pedestrians, int lights, int pads,
             bool rescue) {
    spec.bulldozers = bulldozers;
    spec.rocksPerBulldozer = bulldozers > 0 ? 2 : 1;
    spec.containers = containers;
    spec.pedestrians = pedestrians;
    spec.lights = lights;
    spec.helicopterPads = pads;
    spec.rescue = rescue;
    return spec;
}

std::vector<MixedLevel> MixedLevels() {
    //       bulldozers, containers, pedestrians, lights, pads, rescue
    return {
        {6, "Bulldozer", {With(Sized(7, 5, 0), 1, 0, 0, 0, 0, false)}},
        {9, "Container", {With(Sized(7, 6, 0), 0, 1, 0, 0, 0, false)}},
        {12, "Pedestrian", {With(Sized(7, 6, 20), 0, 0, 1, 0, 0, false)}},
        {15, "TrafficLight", {With(Sized(9, 7, 20), 0, 0, 0, 1, 0, false)}},
        {18, "Helicopter", {With(Sized(7, 5, 0), 0, 0, 0, 0, 1, false)}},
        {21, "Rescue", {With(Sized(9, 6, 0), 0, 0, 0, 0, 0, true)}},
        {23,
         "",
         {With(Sized(9, 8, 30), 1, 1, 0, 0, 0, false),
          With(Sized(9, 10, 30), 1, 2, 0, 0, 0, false)}},
        {25, "", {With(Sized(9, 11, 30), 0, 0, 2, 2, 0, false)}},
        {27, "", {With(Sized(9, 9, 20), 1, 0, 0, 0, 0, true)}},
        {29, "", {With(Sized(9, 11, 30), 0, 2, 0, 0, 1, false)}},
        {31, "", {With(Sized(11, 14, 30), 1, 0, 2, 0, 0, false)}},
        {33, "", {With(Sized(11, 15, 30), 0, 0, 0, 3, 1, false)}},
        {35, "", {With(Sized(11, 13, 20), 0, 1, 1, 0, 0, true)}},
        {37,
         "",
         {With(Sized(11, 15, 30), 1, 2, 0, 1, 0, false),
          With(Sized(11, 17, 30), 2, 2, 0, 2, 0, false)}},
        {39, "", {With(Sized(11, 16, 20), 1, 2, 0, 0, 0, true)}},
        {40, "", {With(Sized(11, 18, 30), 1, 2, 2, 2, 1, false)}},
    };
}

}  // namespace

std::vector<LevelPlan> LevelCatalogue::Plan() {
    std::vector<MixedLevel> mixed = MixedLevels();
    std::vector<LevelPlan> plans;
    int carLevel = 0;
    size_t next = 0;
    const int total = kCarLevels + static_cast<int>(mixed.size());
    for (int level = 1; level <= total; ++level) {
        LevelPlan plan;
        if (next < mixed.size() && mixed[next].level == level) {
            plan.maps = mixed[next].maps;
            plan.tutorial = mixed[next].tutorial;
            ++next;
        } else {
            plan = CarLevel(++carLevel);
            if (level == 1) plan.tutorial = "TapCar";
        }
        plan.level = level;
        plans.push_back(plan);
    }
    return plans;
}

std::string LevelCatalogue::Header() {
    // The level order sheet's columns, in its own order.
    return "Level,MapId,MapURL,DefaultScaleMap,TotalMoveSteps,MoneyPerCar,IsHard,Timer,CameraFoV,"
           "CameraPosX,CameraPosY,CameraPosZ,CameraAngleX,CameraAngleY,CameraAngleZ,CarSize,"
           "ArrowSize,IsRescueCar,TimeRescue,isTutorialCar,isTutorialRescueCar,isSupportUser,"
           "AddHintUnlock,AddHeliUnlock,AddHintAtLevel,AddHeliAtLevel";
}

int LevelCatalogue::RescueSeconds(float playerSeconds) {
    // Half as long again as the player needed, and some, in whole five seconds.
    float seconds = playerSeconds * 1.5f + 15.0f;
    return 5 * static_cast<int>(std::ceil(seconds / 5.0f));
}

std::string LevelCatalogue::Row(const LevelPlan& plan, const MapSpec& spec,
                                const GeneratedMap& map) {
    const int level = plan.level;
    float halfTan = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    float distance = std::max((map.height * 0.5f + kMarginCells) / halfTan,
                              (map.width * 0.5f + kMarginCells) / (halfTan * kAspect));
    float centreX = static_cast<float>(map.width - 2 * (map.width / 2)) * 0.5f;
    float centreY = static_cast<float>(map.height + 2 - 2 * (map.height / 2)) * 0.5f;
    // The helicopter booster opens on the level that first shows helicopters.
    bool firstHelicopters = plan.tutorial == "Helicopter";
    // A level that introduces a kind is never flagged hard.
    bool hard = level % 6 == 0 && plan.tutorial.empty();
    // The first rescue map tours the truck and the house first, while its clock already runs.
    bool rescueTour = spec.rescue && plan.tutorial == "Rescue";
    int rescueSeconds =
        spec.rescue ? RescueSeconds(map.seconds) + (rescueTour ? kTourSeconds : 0) : 0;
    std::ostringstream row;
    row << level << "," << map.mapId << ",,1," << map.moveBudget << ",10," << Bool(hard) << ",60,"
        << kFieldOfView << "," << std::lround(centreX * 10) << "," << std::lround(centreY * 10)
        << "," << -std::lround(distance * 10) << ",0,0,0,1,1," << Bool(spec.rescue) << ","
        << rescueSeconds << "," << Bool(level == 1) << "," << Bool(rescueTour) << ","
        << Bool(level <= 3) << "," << (level == 3 ? 2 : 0) << "," << (firstHelicopters ? 1 : 0)
        << "," << (level % 4 == 0 ? 1 : 0) << "," << (level % 8 == 0 ? 1 : 0);
    return row.str();
}

std::string LevelCatalogue::TutorialTable(const std::vector<LevelPlan>& plans) {
    std::ostringstream table;
    table << "Level,SubLevel,TutorialType\n";
    for (const LevelPlan& plan : plans) {
        if (!plan.tutorial.empty()) table << plan.level << ",0," << plan.tutorial << "\n";
    }
    return table.str();
}
