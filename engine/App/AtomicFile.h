// Replacing a file whole: the new text goes to a temporary file in the same folder, is flushed
// to disk, then renamed over the old one, so a killed process leaves either file, never a
// truncated one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // Creates the parent folder when missing. False with the reason in error when nothing was
    // replaced (the old file, if any, is then untouched and no temporary file is left).
    static bool Write(const std::filesystem::path& path, std::string_view data, std::string& error);
};

}  // namespace Engine
