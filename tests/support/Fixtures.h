// Test helper: where the fixture files are, whether the test runs from CTest or by hand.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace Engine::Testing {

inline std::filesystem::path FixturesDir() {
    if (const char* root = std::getenv("UNJAM_SOURCE_DIR")) {
        return std::filesystem::path(root) / "tests" / "fixtures";
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

// An assets folder with a fixed 40-level catalogue (the fonts, tileset and settings are the
// packaged ones): the level-play tests name its levels, maps and cars, and the packaged
// catalogue is regenerated as the content grows.
inline std::filesystem::path CatalogueFixtureDir() {
    return FixturesDir() / "catalogue40";
}

}  // namespace Engine::Testing
