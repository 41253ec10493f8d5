// Test helper: a level session with the real home, result and reward screens on the screen
// manager, a live message bus, and a fresh data folder.
#pragma once

#include <memory>
#include <string>

#include "app/LevelSession.h"
#include "app/UIClick.h"
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "game/GUI/GameScreens.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace Engine::Testing {

// Builds a complete level session for a screen test and hands out its screen manager, ads manager
// and player data. The constructor clears the preferences and sets the folders before creating the
// session, and only then looks up the managers, installs the screens if the home handler is absent
// and initialises the message bus. Tests drive time by frames through the session's platform. The
// destructor removes the session before clearing the global paths and preferences.
class ScreenSession {
public:
    ScreenSession() {
        PlayerPrefs::Reset();
        Application::SetDataDir(data_.path());
        Application::SetAssetsPath(CatalogueFixtureDir());
        session_ = std::make_unique<LevelSession>();
        screens_ = Corvane::GUI::GUIManager::Instance();
        // Sessions that do not install the screens themselves get them here.
        if (!screens_->GetHandler<Corvane::GUI::GUIHandlerBase>(
                Corvane::GUI::GUIName::GUI_HomeScreenHandler)) {
            RegisterGameScreens();
            GameScreens::Install(*screens_);
        }
        Corvane::MessageBus::Instance()->Initialize();
        ads_ = Corvane::Services::AdsManager::Instance();
    }
    ~ScreenSession() {
        // The session goes first, while the data and assets paths are still set; the folder
        // itself, being a member, outlives this whole body.
        session_.reset();
        Application::SetDataDir({});
        Application::SetAssetsPath({});
        PlayerPrefs::Reset();
    }
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    LevelSession& Session() { return *session_; }
    UserDataService& User() { return session_->User(); }
    Corvane::GUI::GUIManagerBase& Screens() { return *screens_; }
    Corvane::Services::AdsManager& Ads() { return *ads_; }
    int Coins() { return User().Record()->CurrentCoin; }
    void Run(int frames) { session_->platform().RunFrames(frames); }
    // Counts 60 frames to a second and adds one, so a rounded-down product still reaches the asked
    // time: 0.5 s runs 31 frames.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f) + 1); }

    bool Click(const std::string& path) { return UIClick::Click(*session_, path); }

private:
    TempDir data_;
    std::unique_ptr<LevelSession> session_;
    Corvane::GUI::GUIManagerBase* screens_ = nullptr;
    Corvane::Services::AdsManager* ads_ = nullptr;
};

}  // namespace Engine::Testing
