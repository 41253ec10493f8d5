// The level plan the catalogue is generated from: per level its maps (each a generator recipe,
// or a hand-made map kept as it is), whether it is one of the saw-tooth's hard levels, its
// tutorial page and the boosters it gives. Read from and written to CSV, one row per map, so
// a level designer can edit it; the built-in plan is the packaged curve.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Generator/MapGenerator.h"

struct PlannedMap {
    Generator::MapRecipe recipe;
    // The MapId of a hand-made map: its file and catalogue row are kept byte for byte.
    std::string handMade;
};

struct PlannedLevel {
    int level = 0;
    bool hard = false;
    std::string tutorial;  // the tutorial page shown at the start of its first map, if any
    std::vector<PlannedMap> maps;
    int addHintUnlock = 0;  // boosters given when the level first unlocks them
    int addHeliUnlock = 0;
    int addHintAtLevel = 0;  // boosters in the end-of-level chest
    int addHeliAtLevel = 0;
};

class LevelPlan {
public:
    // The packaged catalogue's curve for the first `levels` levels.
    static std::vector<PlannedLevel> Default(int levels);

    static std::string Write(const std::vector<PlannedLevel>& plan);
    // A plan from its CSV text; nullopt with the line and reason in error when a row does not
    // read (unknown street family, a size out of range, levels out of order).
    static std::optional<std::vector<PlannedLevel>> Read(const std::string& text,
                                                         std::string& error);

    static std::string Header();
    // The values of one line of the plan or the catalogue (neither quotes its values).
    static std::vector<std::string> SplitLine(const std::string& line);
};
