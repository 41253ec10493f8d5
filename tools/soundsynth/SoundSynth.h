// Renders the game's sound set and writes one 16-bit WAV per sound name into a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundSynth {
public:
    static constexpr float kPeak = 0.85f;  // every clip is normalised to this peak

    struct Clip {
        std::vector<float> samples;  // mono
        int sampleRate = 0;
        bool loop = false;
    };

    static std::vector<std::string> Names();
    // Null for a name without a recipe.
    static std::optional<Clip> Render(std::string_view name);
    // Writes "<name>.wav" for every name (each through a temporary file, so a cut-off run never
    // leaves half a file). False with the reason on the first failure.
    static bool WriteAll(const std::filesystem::path& folder, std::string& error);
};
