// unjam-soundsynth: writes the game's generated sound set into a folder (run by the build).
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/soundsynth/SoundSynth.h"

// Reads the options, then either prints the sound names or has SoundSynth write the whole set;
// --list wins over --out, and the exit code is 2 for a missing --out and 1 for a failed write.
int main(int argc, char** argv) {
    CLI::App app{"Generates every sound the game plays as a 16-bit WAV file."};
    std::filesystem::path out;
    std::filesystem::path stamp;
    bool list = false;
    app.add_option("--out", out, "folder to write <name>.wav into");
    app.add_option("--stamp", stamp, "file touched once every sound is written");
    app.add_flag("--list", list, "print the sound names and exit");
    CLI11_PARSE(app, argc, argv);

    if (list) {
        for (const auto& name : SoundSynth::Names())
            std::cout << name << '\n';
        return 0;
    }
    if (out.empty()) {
        std::cerr << "unjam-soundsynth: --out is required\n";
        return 2;
    }
    std::string error;
    if (!SoundSynth::WriteAll(out, error)) {
        std::cerr << "unjam-soundsynth: " << error << '\n';
        return 1;
    }
    // The stamp is written last and only after success, so a failed run leaves it untouched.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << SoundSynth::Names().size() << '\n';
    return 0;
}
