// Asset names come from data files, so they are checked before they touch the file system.
#include "engine/App/TextAssets.h"

#include <fstream>
#include <system_error>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Turns an asset name into a file under the assets folder and reads it whole. Load goes through
// Resolve, so the name check here precedes any file access. It compares whole path parts: "a..b"
// passes, while "maps/../x" is refused even though it would end up inside.
bool StaysInside(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory()) {
        return false;
    }
    for (const fs::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// The error code overload turns a missing or unreachable path into a plain false instead of an
// exception.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::optional<fs::path> TextAssets::Resolve(std::string_view name) {
    const fs::path relative(name);
    if (!StaysInside(relative)) {
        Log::Error("Refused text asset name (empty, absolute or outside the assets folder): \"" +
                   std::string(name) + "\"");
        return std::nullopt;
    }
    const fs::path exact = Application::AssetsPath() / relative;
    if (IsFile(exact)) return exact;
    for (std::string_view extension : kExtensions) {
        fs::path candidate = exact;
        // For "level.1" this tries "level.1.json", where replacing the extension would look for
        // "level.json".
        candidate += extension;  // appended, not replaced: names may contain dots
        if (IsFile(candidate)) return candidate;
    }
    Log::Warning("Text asset not found: " + std::string(name) + " (under " +
                 Application::AssetsPath().string() + ")");
    return std::nullopt;
}

std::optional<std::string> TextAssets::Load(std::string_view name) {
    std::optional<fs::path> path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*path, ec);
    std::ifstream in(*path, std::ios::binary);
    // On an error the reported size is the largest possible value, so it must not be used for the
    // allocation.
    std::string text(ec ? 0 : size, '\0');
    // A file that got shorter since it was measured makes the read fail, so no partial text is
    // returned. An empty file succeeds with empty text, which differs from nullopt.
    if (ec || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Error("Cannot read text asset " + path->string());
        return std::nullopt;
    }
    return text;
}

}  // namespace Engine
