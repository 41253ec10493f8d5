// The difficulty curve of a catalogue as it stands in an assets folder: every map checked again
// by the map validator (the solver with its budget), one line per level with the profile of its
// hardest map, and the picture of score against level.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Generator/MapGenerator.h"
#include "tools/levelgen/LevelPlan.h"

struct LevelCurve {
    int level = 0;
    int maps = 0;
    bool hard = false;
    int budget = 0;             // the hardest map's
    int par = 0;                // and its par
    Board::Difficulty hardest;  // its profile
    double score = -1.0;
    double bandTop = -1.0;  // from the plan, when one is given
    std::string error;      // a map that cannot be read or won
};

class CurveReport {
public:
    // The catalogue's levels; the plan, when given, adds each level's band.
    static std::vector<LevelCurve> Measure(const std::filesystem::path& assets,
                                           const std::vector<PlannedLevel>* plan, int jobs);
    static void Print(const std::vector<LevelCurve>& curve, std::ostream& out);
    // Difficulty against level: hard levels in red, the others in blue, the band's top in grey.
    static bool WritePng(const std::vector<LevelCurve>& curve, const std::string& path);
};
