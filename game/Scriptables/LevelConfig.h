// One level of the catalogue: the number the player sees and its maps in play order.
#pragma once

#include <vector>

#include "game/Scriptables/LevelMapConfig.h"

struct LevelConfig {
    int Level = 0;
    std::vector<LevelMapConfig> LevelMapConfigs;  // index = sub-level
};
