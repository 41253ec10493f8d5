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

}  // namespace Engine::Testing
