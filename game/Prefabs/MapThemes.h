// Which city theme a level is drawn in and the templates that draw it: every map and decoration
// template has one variant per theme, registered under the theme's name.
#pragma once

#include <string>

namespace Palette {
struct CityTheme;
}

class MapThemes {
public:
    // A new look every so many levels, so the city changes as the player goes on.
    static constexpr int kLevelsPerTheme = 50;

    static int Count();
    // The theme, clamped into range.
    static const Palette::CityTheme& Get(int theme);
    // Levels 1-50 the first theme, 51-100 the second, and round again after the last one;
    // levels below 1 the first.
    static int ForLevel(int level);
    // The template name of the theme's variant: the base name itself for the first theme, so
    // the packaged catalogue's templates keep their names.
    static std::string Variant(const std::string& base, int theme);
    // The theme's variant of a map template when one is registered, else the template itself.
    static std::string MapTemplate(const std::string& base, int theme);
};
