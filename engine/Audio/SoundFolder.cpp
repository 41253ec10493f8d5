// Sound folder look-up and clip registration from the WAV headers.
#include "engine/Audio/SoundFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"

namespace Engine {

namespace {

// Picks the sound folder from a list of candidates, then registers a clip for each WAV file whose
// header can be read. The two steps are separate: the path Find returns goes to RegisterClips,
// which logs an error and returns no names if it cannot list it.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::filesystem::path SoundFolder::CompiledIn() {
#ifdef UNJAM_SOUNDS_DIR
    return UNJAM_SOUNDS_DIR;
#else
    return {};
#endif
}

std::filesystem::path SoundFolder::Find(const std::filesystem::path& assetsFolder) {
    std::filesystem::path fromEnv;
    // A variable set to nothing counts as unset and gives no warning.
    if (const char* env = std::getenv("UNJAM_SOUNDS_DIR"); env && *env) {
        fromEnv = env;
        if (!IsFolder(fromEnv))
            Log::Warning("UNJAM_SOUNDS_DIR is not a folder: " + fromEnv.string());
    }
    // Empty candidates fail IsFolder and are passed over. An empty assets folder stays empty
    // because joining it would give the relative path "sounds", looked up in the working
    // directory.
    for (const std::filesystem::path& candidate :
         {fromEnv, assetsFolder.empty() ? assetsFolder : assetsFolder / "sounds", CompiledIn()}) {
        if (IsFolder(candidate)) return candidate;
    }
    return {};
}

std::vector<std::string> SoundFolder::RegisterClips(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Log::Error("Cannot list the sound folder " + folder.string() + ": " + ec.message());
        return names;
    }
    for (const auto& entry : it) {
        const std::filesystem::path& file = entry.path();
        // The match is case-sensitive, and a directory named like a WAV file is passed over.
        if (file.extension() != ".wav" || !entry.is_regular_file(ec)) continue;
        std::string error;
        auto info = WavFile::ReadInfo(file, error);
        if (!info) {
            Log::Error("Sound file skipped: " + error);
            continue;
        }
        std::string name = file.stem().string();
        AudioClips::Register(name, static_cast<float>(info->Seconds()));
        names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
