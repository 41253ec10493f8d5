// The checks of one map file that the map editor does not make: layers and their sizes, the
// codes each layer knows, where actors stand, and whether the map can be won within its budget.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Board/Solver.h"

// One fault or doubt, with a stable code tools can match on.
struct Finding {
    std::string code;  // "vehicle-off-road", "budget-below-par", ...
    std::string message;
    bool error = true;  // false: a warning
};

// What the catalogue says about the map.
struct MapCheck {
    std::string name;  // how the report names the map
    int budget = -1;   // moves; -1 when no catalogue row gives one
    bool rescue = false;
};

struct MapReport {
    std::string name;
    int budget = -1;
    std::vector<Finding> findings;
    std::optional<Board::SolveResult> solve;  // when the map could be built

    bool HasErrors() const;
    // The first finding with this code, or null.
    const Finding* Find(const std::string& code) const;
};

MapReport ValidateMap(const std::string& text, const MapCheck& check);
