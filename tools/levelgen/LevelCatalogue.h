// The packaged catalogue's plan: car levels growing from 2 cars to 25, with a level for each
// other kind mixed in from level 6 on (each introduced alone on an easy map, then combined),
// and the catalogue rows and tutorial table written for the maps generated from it.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"

struct LevelPlan {
    int level = 0;
    std::vector<MapSpec> maps;
    std::string tutorial;  // the tutorial page shown at the start of its first map, if any
};

class LevelCatalogue {
public:
    // The whole plan, in catalogue order.
    static std::vector<LevelPlan> Plan();

    // The level order sheet's header and one row for a generated map of a planned level.
    static std::string Header();
    static std::string Row(const LevelPlan& plan, const MapSpec& spec, const GeneratedMap& map);
    // The tutorial table for the planned levels, in the popup's page order.
    static std::string TutorialTable(const std::vector<LevelPlan>& plans);

    // Seconds a rescue map gives for what the player needed.
    static int RescueSeconds(float playerSeconds);
};
