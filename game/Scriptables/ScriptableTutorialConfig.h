// The tutorial table: an entry's position picks the tutorial popup's page.
#pragma once

#include <vector>

#include "game/Scriptables/TutorialConfig.h"

struct ScriptableTutorialConfig {
    std::vector<TutorialConfig> ListTutorialConfig;
};
