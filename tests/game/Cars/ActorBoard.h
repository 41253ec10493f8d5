// Test fixture for the actors: the real map template with road tiles laid in code, the level's
// GameplayManager, actors made from their templates, and the game events of the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Grid/Tilemap.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/UserDataService.h"
#include "support/Managers.h"

namespace ActorTesting {

using Corvane::eRotation;
using Engine::Vector3;
using Engine::Vector3Int;
using ePath = ObjectCarBehaviour::ePath;

constexpr float kStep = 1.0f / 60.0f;

// Members are initialised before the constructor body runs, so the scene and the GameplayManager
// inside it already exist when the body builds the map and fills in the gameplay fields. A test
// then lays road, spawns actors on it, taps one and steps the scene, reading the outcome from the
// actors, the tiles and the recorded events.
class ActorBoard : public ::testing::Test {
protected:
    ActorBoard() {
        Engine::Testing::MakeManagers<Corvane::Services::AnalyticService, UserDataService,
                                      AudioController, ClickableGameObject>(scene);
        // Must come before the first Instantiate, which finds templates by their path.
        RegisterGamePrefabs();
        Engine::GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
        board = map ? map->GetComponent<PuzzleCarManager>() : nullptr;
        gameplay.Status = GameStatus::Play;
        // The budget the move checks start from: one tap leaves 9, two leave 8.
        gameplay.CurrentMoves = 10;
        gameplay.Puzzle = board;
        // The callback captures this, so the destructor has to unsubscribe it before the fixture
        // is gone.
        listener = GameEvents::Subscribe([this](const GameEvent& e) { events.push_back(e); });
    }
    ~ActorBoard() override { GameEvents::Unsubscribe(listener); }

    // ASSERT macros can't be used in a constructor, so a missing board is caught here; a fatal
    // failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_NE(board, nullptr) << "no map template"; }

    // Road tiles on every cell of the straight run from a to b (inclusive).
    void Road(Vector3Int a, Vector3Int b) {
        // The sign of each difference gives a step of -1, 0 or 1 per axis: {0, 0} to {12, 0} steps
        // by {1, 0} and lays 13 tiles. The two cells must share a row, a column or an exact
        // diagonal, or c would pass b and the loop would not end.
        Vector3Int d{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        for (Vector3Int c = a;; c = c + d) {
            board->TileRoad->SetTile(c, &board->roadTile);
            // Tested after laying, so b gets its tile too and a run with a equal to b lays one.
            if (c == b) break;
        }
    }
    TileBehaviour* TileAt(Vector3Int cell) const {
        Engine::GameObject* object = board->TileRoad->GetInstantiatedObject(cell);
        return object ? object->GetComponent<TileBehaviour>() : nullptr;
    }

    // An actor made from its kind's template with its origin (rear anchor) on cell, then
    // initialised the way the board does it.
    template <class T = CarBehaviour>
    T& Spawn(const std::string& kind, Vector3Int cell, eRotation facing,
             ePath path = ePath::Forward, const std::function<void(T&)>& before = {}) {
        Engine::GameObject* object =
            Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/" + kind, board->RootGameplay);
        EXPECT_NE(object, nullptr) << kind;
        // The counter makes names unique, such as Car1 and Obstacle2, so an event's actor name
        // points to one spawned object.
        object->SetName(kind + std::to_string(++spawned));
        object->transform().SetPosition(board->TileRoad->CellToWorld(cell) + Vector3(0.5f, 0.5f));
        T* actor = object->GetComponent<T>();
        EXPECT_NE(actor, nullptr) << kind;
        actor->MoveDirection = facing;
        actor->MovePath = path;
        // The hook runs after the facing and path are set but before IInit starts, so it can
        // change values the initialisation reads.
        if (before) before(*actor);
        Engine::Coroutine init = actor->StartCoroutine(actor->IInit(board));
        // Waiting steps the whole scene, so actors spawned earlier live through these frames as
        // well.
        for (int i = 0; i < 10 && init.IsRunning(); ++i)
            Frames(1);
        EXPECT_TRUE(init.IsFinished()) << kind << " did not finish its initialisation";
        // The run-time type decides, because T may be the base class even when the kind is a
        // vehicle.
        if (auto* vehicle = dynamic_cast<CarBehaviour*>(actor)) board->ListCars.push_back(vehicle);
        return *actor;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    // Steps until done holds (checked before each frame); whether it did within seconds.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The check precedes each step, so the scene stands still in the very frame where done
        // came true, and positions can be compared right after the call.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static std::vector<AnchorBehaviour*> Anchors(ObjectCarBehaviour& actor) {
        return actor.Movement ? actor.Movement->ListAnchors : std::vector<AnchorBehaviour*>{};
    }
    // Anchors run from rear to front, so the last is the front. The list must not be empty. The
    // reference stays good after the copied vector is gone, because it refers to the anchor
    // itself.
    static AnchorBehaviour& Front(ObjectCarBehaviour& actor) { return *Anchors(actor).back(); }
    static std::vector<Vector3Int> Cells(const AnchorBehaviour& anchor) {
        std::vector<Vector3Int> cells;
        for (const TilePath& entry : anchor.ListTilePath)
            cells.push_back(entry.TileInGrid);
        return cells;
    }
    static bool Occupies(const TileBehaviour* tile, const ObjectCarBehaviour& actor) {
        return tile && std::find(tile->CarsOcuppy.begin(), tile->CarsOcuppy.end(), &actor) !=
                           tile->CarsOcuppy.end();
    }
    // An empty name counts every event of that kind. The filter looks at the event's name, such as
    // a sound's, and not at its actor.
    int Count(const std::string& event, const std::string& name = {}) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const GameEvent& e) {
                return e.event == event && (name.empty() || e.name == name);
            }));
    }
    // A camera over the board, as the level's camera.
    Engine::Camera& AddCamera(Vector3 position) {
        auto& camera = scene.CreateGameObject("Camera").AddComponent<Engine::Camera>();
        camera.transform().SetPosition(position);
        camera.SetAspect(9.0f / 16.0f);
        gameplay.Camera = &camera;
        return camera;
    }

    // Declared ahead of gameplay, whose initialiser creates the manager in this scene; members are
    // initialised in declaration order.
    Engine::Scene scene;
    PuzzleCarManager* board = nullptr;
    GameplayManager& gameplay = GameplayManager::Create(scene);
    std::vector<GameEvent> events;
    int listener = 0;
    int spawned = 0;
};

}  // namespace ActorTesting
