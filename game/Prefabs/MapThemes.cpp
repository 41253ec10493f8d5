// Theme choice by level and the names of the themed template variants.
#include "game/Prefabs/MapThemes.h"

#include <algorithm>

#include "engine/Core/Prefab.h"
#include "game/Prefabs/Palette.h"

// Maps a level to a theme index and the index to template names, all bounded by the size of the
// palette's theme table.
int MapThemes::Count() {
    return static_cast<int>(Palette::CityThemes.size());
}

const Palette::CityTheme& MapThemes::Get(int theme) {
    return Palette::CityThemes[static_cast<size_t>(std::clamp(theme, 0, Count() - 1))];
}

int MapThemes::ForLevel(int level) {
    if (level < 1) return 0;
    // With four themes, level 201 gives 200 / 50 = 4, and 4 % 4 wraps to 0.
    return ((level - 1) / kLevelsPerTheme) % Count();
}

std::string MapThemes::Variant(const std::string& base, int theme) {
    // Out-of-range indices fall back to the base name, whereas Get clamps them.
    if (theme <= 0 || theme >= Count()) return base;
    return base + "/" + Get(theme).name;
}

std::string MapThemes::MapTemplate(const std::string& base, int theme) {
    std::string themed = Variant(base, theme);
    return Engine::Prefabs::Has(themed) ? themed : base;
}
