// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes: the writable folder of tools and benchmarks, which must not touch the player's.
#pragma once

#include <filesystem>

namespace Engine {

class ScratchFolder {
public:
    // prefix starts the folder's name; path() is empty when no folder could be made (logged).
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine
