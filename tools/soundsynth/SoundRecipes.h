// The table of every sound the game plays: its name, length, whether it loops, and how it is made.
#pragma once

#include <string_view>
#include <vector>

#include "tools/soundsynth/SampleBuffer.h"

class SoundRecipes {
public:
    struct Recipe {
        std::string_view name;  // the game's sound name
        double seconds;
        bool loop;
        void (*render)(SampleBuffer& out);
    };

    static const std::vector<Recipe>& All();
    static const Recipe* Find(std::string_view name);  // null for names the game never plays
};
