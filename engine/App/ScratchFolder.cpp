// mkdtemp names the folder, so two runs at once never share one.
#include "engine/App/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/Core/Log.h"

namespace Engine {

// Makes a uniquely named folder and deletes it when the object is destroyed, with the stored path
// serving as the mark of success.
ScratchFolder::ScratchFolder(const char* prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern =
        ((ec ? std::filesystem::path("/tmp") : base) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        Log::Error("Cannot make a temporary folder like " + pattern);
    }
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace Engine
