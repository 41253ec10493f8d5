// Test helper of the pause family's tests: the whole game headless with the real screens, on a
// data folder that outlives the session so the app can be started again on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LevelSession.h"
#include "app/UIClick.h"
#include "engine/App/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

// Stands in for a GUI nobody has built yet: counts its shows.
class CountedScreen : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(CountedScreen)
public:
    int shows = 0;
    bool Show(Corvane::GUI::GUIParams /*parameter*/) override {
        ++shows;
        return true;
    }
};

class PauseFixture : public ::testing::Test {
protected:
    static constexpr float kPopIn = 0.4f;   // a popup's show has ended
    static constexpr float kPopOut = 0.3f;  // its hide has ended

    PauseFixture() {
        Engine::Application::SetDataDir(data_.path());
        Engine::Application::SetAssetsPath(Engine::Testing::CatalogueFixtureDir());
        Engine::PlayerPrefs::Reset();
        listener_ = GameEvents::Subscribe([this](const GameEvent& e) { heard.push_back(e); });
        Launch();
    }
    ~PauseFixture() override {
        GameEvents::Unsubscribe(listener_);
        session.reset();
        Engine::Time::SetTimeScale(1.0f);  // a failed test must not freeze the next one
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
        Engine::PlayerPrefs::Reset();
    }

    // The app ends (its store closed) and starts again on the same data folder.
    void Relaunch() {
        session.reset();
        Engine::PlayerPrefs::Reset();
        Launch();
    }

    bool Load(int level, int subLevel = 0) {
        session->SetLevel(level);
        User().SubLevel = subLevel;
        return session->LoadCurrentLevel();
    }

    UserDataService& User() { return session->User(); }
    GameplayManager& Play() { return session->Gameplay(); }
    Corvane::GUI::GUIManager& Screens() { return session->Screens(); }
    Corvane::Services::AdsManager& Ads() { return *Corvane::Services::AdsManager::Instance(); }
    template <class T>
    T& View(int gui) {
        T* view = Screens().GetGUI<T>(gui);
        EXPECT_TRUE(view);
        return *view;
    }

    void Run(int frames) { session->platform().RunFrames(frames); }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f) + 1); }
    bool Click(const std::string& path) { return UIClick::Click(*session, path); }

    // A real touch on the first car of the board, where the player sees it.
    void TapFirstCar() {
        PuzzleCarManager* board = session->Board();
        ASSERT_TRUE(board && !board->ListCars.empty());
        CarBehaviour* car = board->ListCars.front();
        Engine::Vector3 world = car->transform().Position();
        if (car->Renderer && car->Renderer->Root)
            world = car->Renderer->Root->transform().Position();
        Engine::Vector3 screen = Play().GetCamera()->WorldToScreenPoint(world);
        UIClick::TapAt(*session, {screen.x, screen.y});
    }

    // The GUI at id is replaced by a counting stand-in.
    CountedScreen& StandIn(int id) {
        auto& counted = Screens().gameObject().AddComponent<CountedScreen>();
        std::vector<Corvane::GUI::GUIHandlerBase*> handlers = Screens().Handlers();
        handlers[static_cast<size_t>(id)] = &counted;
        Screens().SetHandlers(handlers);
        return counted;
    }

    int Count(const std::string& event, const std::string& name = "") const {
        int n = 0;
        for (const GameEvent& e : heard)
            n += e.event == event && (name.empty() || e.name == name);
        return n;
    }

    std::unique_ptr<LevelSession> session;
    std::vector<GameEvent> heard;

private:
    void Launch() {
        session = std::make_unique<LevelSession>();
        Corvane::MessageBus::Instance()->Initialize();
    }

    Engine::Testing::TempDir data_;
    int listener_ = 0;
};
