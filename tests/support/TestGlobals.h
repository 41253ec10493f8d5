// Test helper: the process-wide state a game test runs in, made fresh and put back after: a
// writable folder of the test's own, the assets the game reads (the packaged ones, the test
// fixtures or the fixed 40-level catalogue), and an empty key-value store. Make it before the scene or session it is for (a
// base class or the first member), so it is put back after they are gone.
#pragma once

#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace Engine::Testing {

class TestGlobals {
public:
    enum class Assets { Packaged, Fixtures, Catalogue, Unset };

    explicit TestGlobals(Assets assets = Assets::Packaged) {
        Application::SetDataDir(data_.path());
        if (assets == Assets::Packaged)
            Application::SetAssetsPath(FixturesDir().parent_path().parent_path() / "assets");
        if (assets == Assets::Fixtures) Application::SetAssetsPath(FixturesDir());
        if (assets == Assets::Catalogue) Application::SetAssetsPath(CatalogueFixtureDir());
        PlayerPrefs::Reset();
    }
    ~TestGlobals() {
        PlayerPrefs::Reset();
        Application::SetDataDir({});
        Application::SetAssetsPath({});
    }
    TestGlobals(const TestGlobals&) = delete;
    TestGlobals& operator=(const TestGlobals&) = delete;

    const TempDir& Data() const { return data_; }

private:
    TempDir data_;
};

}  // namespace Engine::Testing
