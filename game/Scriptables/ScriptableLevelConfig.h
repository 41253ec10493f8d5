// The level catalogue: every level in catalogue order.
#pragma once

#include <vector>

#include "game/Scriptables/LevelConfig.h"

struct ScriptableLevelConfig {
    std::vector<LevelConfig> LevelConfigs;
};
