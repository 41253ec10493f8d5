// Packaged text assets, looked up by a path relative to the assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TextAssets {
public:
    // Extensions tried, in order, after the exact name: the game names assets without one.
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ".text",
                                                       ".csv",  ".tsx", ".tmx"};

    // The file's text; nullopt (with a warning) when no file matches, or with an error when
    // the name is empty, absolute or climbs out of the assets folder.
    static std::optional<std::string> Load(std::string_view name);
    // The file Load would read, under Application::AssetsPath(); logs as Load does.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
};

}  // namespace Engine
