// Where the game's sound files are, and registering each of them as a clip with its real length.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class SoundFolder {
public:
    // The first folder that exists, in this order:
    //   1. the environment variable UNJAM_SOUNDS_DIR (an explicit choice beats every default),
    //   2. <assetsFolder>/sounds (sounds packaged with the game's assets),
    //   3. the build's generated sounds/ folder compiled in at build time.
    // Empty when none exists. The caller passes Application::AssetsPath(), which keeps this
    // module free of the app layer.
    static std::filesystem::path Find(const std::filesystem::path& assetsFolder);
    static std::filesystem::path CompiledIn();  // empty when the build set none

    // Registers every "<name>.wav" of the folder with its length; a file that cannot be read
    // is logged and left out. Returns the names registered, sorted.
    static std::vector<std::string> RegisterClips(const std::filesystem::path& folder);

    // The file a clip name plays from.
    static std::filesystem::path FileOf(const std::filesystem::path& folder,
                                        const std::string& clipName) {
        return folder / (clipName + ".wav");
    }
};

}  // namespace Engine
