// Rendering and writing the sound set.
#include "tools/soundsynth/SoundSynth.h"

#include <system_error>

#include "engine/Audio/WavFile.h"
#include "tools/soundsynth/SoundRecipes.h"

// Turns the recipe table into finished clips and WAV files. WriteAll goes through the table's
// names and has Render build each clip in memory before writing it out. The first failure ends the
// run, leaving the files already written in place.
std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names;
    for (const auto& recipe : SoundRecipes::All())
        names.emplace_back(recipe.name);
    return names;
}

std::optional<SoundSynth::Clip> SoundSynth::Render(std::string_view name) {
    const SoundRecipes::Recipe* recipe = SoundRecipes::Find(name);
    if (!recipe) return std::nullopt;
    SampleBuffer buffer(recipe->seconds, recipe->loop);
    recipe->render(buffer);
    // Loops skip the softening because their end has to run on into their start. Normalising comes
    // last, so the peak is set on the final shape.
    if (!recipe->loop) buffer.SoftenEdges();
    buffer.Normalize(kPeak);
    return Clip{std::move(buffer.Samples()), SampleBuffer::kRate, recipe->loop};
}

bool SoundSynth::WriteAll(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const std::string& name : Names()) {
        std::optional<Clip> clip = Render(name);
        std::filesystem::path file = folder / (name + ".wav");
        std::filesystem::path partial = folder / (name + ".wav.part");
        if (!Engine::WavFile::Write16(partial, 1, clip->sampleRate, clip->samples, error))
            return false;
        // Both paths share a folder, so this is a plain rename that replaces an older file of that
        // name.
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            error = "cannot replace " + file.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}
