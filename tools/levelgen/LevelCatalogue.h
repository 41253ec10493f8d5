// The catalogue rows and tutorial table written for a plan's generated maps, in the level
// order sheet's own columns.
#pragma once

#include <string>
#include <vector>

#include "game/Generator/MapGenerator.h"
#include "tools/levelgen/LevelPlan.h"

class LevelCatalogue {
public:
    static std::string Header();
    // The MapId the generator gives map m of a level; rows with ids of this form are its own.
    static std::string MapId(int level, int map);
    static bool IsGeneratedId(const std::string& mapId);
    static std::string Row(const PlannedLevel& level, size_t map, const Generator::GeneratedMap& g);
    // The tutorial table for the planned levels, in the popup's page order.
    static std::string TutorialTable(const std::vector<PlannedLevel>& plan);
};
