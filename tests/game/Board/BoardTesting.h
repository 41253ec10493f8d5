// Test helper of the board tests: a scene with the game's templates, a main camera, the
// managers, fixture maps as packaged assets, and a board built from one of them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "support/TestGlobals.h"

namespace BoardTesting {

using Engine::Testing::FixturesDir;

constexpr float kFrame = 1.0f / 60;

class BoardTest : public ::testing::Test {
protected:
    // Without level play the board is built and played on its own, as a tool would.
    explicit BoardTest(bool withLevelPlay = true) {
        RegisterGamePrefabs();
        Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        if (withLevelPlay) {
            play =
                &Engine::Testing::MakeManagers<Corvane::Services::AnalyticService, UserDataService,
                                               AudioController, GameplayManager>(scene);
            ClickableGameObject::Create(scene);
            play->Status = GameStatus::Play;
            play->CurrentMoves = 10;
        }
        events = GameEvents::Subscribe([this](const GameEvent& e) { heard.push_back(e); });
    }
    ~BoardTest() override { GameEvents::Unsubscribe(events); }

    // A map object from the generic template whose board builds from maps/<file>; steps
    // frames until the build has finished or failed.
    PuzzleCarManager& Build(const std::string& file, int maxFrames = 300) {
        Engine::GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
        board = map->GetComponent<PuzzleCarManager>();
        LevelMapConfig config;
        config.MapId = file;
        config.MapFileURL = file.empty() ? "" : "maps/" + file;
        board->StartCoroutine(board->IInit(config, [this] { ++finished; }));
        for (int i = 0; i < maxFrames && !board->isInit && !board->IsBuildFailed(); ++i) {
            Step();
        }
        if (play) play->Puzzle = board;
        return *board;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }

    // The board's actor of that object name, or null.
    template <class T>
    T* Actor(const std::string& name) const {
        for (T* actor : board->RootGameplay->GetComponentsInChildren<T>(true)) {
            if (actor->gameObject().Name() == name) return actor;
        }
        return nullptr;
    }

    std::vector<std::string> Heard(const std::string& event) const {
        std::vector<std::string> out;
        for (const GameEvent& e : heard) {
            if (e.event == event) out.push_back(e.actor.empty() ? e.name : e.actor);
        }
        return out;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Fixtures};
    const Engine::Testing::TempDir& data = globals.Data();
    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    GameplayManager* play = nullptr;
    PuzzleCarManager* board = nullptr;
    int finished = 0;
    std::vector<GameEvent> heard;
    int events = 0;
};

}  // namespace BoardTesting
