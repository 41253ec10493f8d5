// Building a board from fixture maps: facings, names, placement, route arrows, walk counts,
// frame waits, the map file's sources and the failures that stop a build.
#include <gtest/gtest.h>

#include "BoardTesting.h"
#include "engine/Grid/Tilemap.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Managers/GameConfig.h"
#include "game/UserData/UserDataService.h"

using BoardTesting::BoardTest;
using Corvane::eRotation;
using Engine::LogLevel;
using Engine::Vector3;
using ePath = ObjectCarBehaviour::ePath;

TEST_F(BoardTest, CarLayerFlagsGiveFacingsNamesAndPlaces) {
    Build("flags.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    struct Case {
        const char* name;
        eRotation facing;
        Vector3 position;  // cell corner + the cell's centre + the back shift of Left/Bottom
    };
    const Case cases[] = {
        {"Car(-3, 3, 0)", eRotation::Right, {-2.5f, 3.5f, 0}},     // H D
        {"Car(2, 2, 0)", eRotation::Top, {2.5f, 2.5f, 0}},         // H only
        {"Car(2, 0, 0)", eRotation::Left, {3.5f, 0.5f, 0}},        // V D: one unit right
        {"Car(-2, -1, 0)", eRotation::Bottom, {-1.5f, 0.5f, 0}},   // H V: one unit up
        {"Container(0, 1, 0)", eRotation::Left, {2.5f, 1.5f, 0}},  // two units right
    };
    for (const Case& c : cases) {
        CarBehaviour* car = Actor<CarBehaviour>(c.name);
        ASSERT_NE(car, nullptr) << c.name;
        EXPECT_EQ(car->MoveDirection, c.facing) << c.name;
        EXPECT_EQ(car->transform().Position(), c.position) << c.name;
    }
    EXPECT_EQ(board->ListCars.size(), 5u);
    // Rocks keep the template's name and shift like a car.
    ASSERT_EQ(board->ListObstacles.size(), 1u);
    EXPECT_EQ(board->ListObstacles[0]->gameObject().Name(), "Prefabs/Actors/Obstacle");
    EXPECT_EQ(board->ListObstacles[0]->MoveDirection, eRotation::Left);
    EXPECT_EQ(board->ListObstacles[0]->transform().Position(), Vector3(4.5f, 1.5f, 0));
    EXPECT_TRUE(log.Has(LogLevel::Info, "-Car-true|false|true|Right"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "-container-false|true|true|Left"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "-Obstacle-false|true|true|Left"));
    EXPECT_EQ(log.ErrorCount(), 0u);
    // Road tiles went into the road grid as tile objects with a TileBehaviour.
    EXPECT_EQ(board->TileRoad->TileCount(), 45);
    Engine::GameObject* tile = board->TileRoad->GetInstantiatedObject({0, 0, 0});
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->GetComponent<TileBehaviour>(), nullptr);
}

TEST_F(BoardTest, RouteCodeInTheCarLayerIsReportedAndCreatesNothing) {
    Build("wrong_layer_code.json");
    EXPECT_TRUE(board->isInit);
    EXPECT_TRUE(log.Mentions("Undefined Object Car 6"));
    EXPECT_EQ(board->RootGameplay->ChildCount(), 0);
    EXPECT_TRUE(board->ListCars.empty());
}

TEST_F(BoardTest, CellsOfA7By9MapAreCentredOnTheOrigin) {
    Build("positions_7x9.json");
    ASSERT_TRUE(board->isInit);
    std::vector<Vector3> trees;
    for (auto* d : board->RootGameplay->GetComponentsInChildren<DecorateBehaviour>(true)) {
        trees.push_back(d->transform().Position());
    }
    // Index 0 is (-3, 5, 0) and index 62 is (3, -3, 0); trees stand on their cells' centres.
    EXPECT_EQ(trees, (std::vector<Vector3>{{-2.5f, 5.5f, 0}, {3.5f, -2.5f, 0}}));
    EXPECT_NE(Actor<CarBehaviour>("Car(2, -1, 0)"), nullptr);
}

TEST_F(BoardTest, RouteArrowsSetPathsAndDirections) {
    Build("route_arrows.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    // A mirrored turn arrow pointing Left (H V D): the car turns left, the pedestrian walks
    // half a turn left of Left.
    EXPECT_EQ(Actor<CarBehaviour>("Car(-4, 3, 0)")->MovePath, ePath::TurnLeft);
    ASSERT_EQ(board->ListPedestrians.size(), 1u);
    EXPECT_EQ(board->ListPedestrians[0]->MoveDirection, eRotation::BottomLeft);
    // A U-turn arrow under the second cell of a car sets its path; facing stays its own.
    CarBehaviour* uturn = Actor<CarBehaviour>("Car(-4, 1, 0)");
    EXPECT_EQ(uturn->MovePath, ePath::TurnUShapeRight);
    EXPECT_EQ(uturn->MoveDirection, eRotation::Right);
    EXPECT_EQ(Actor<CarBehaviour>("Bulldozer(-4, -1, 0)")->MovePath, ePath::Forward);
    // A straight arrow turns a light; a light without one keeps its template's direction.
    Engine::GameObject* fresh = Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/TrafficLight");
    eRotation templateDirection = fresh->GetComponent<TrafficLightBehaviour>()->MoveDirection;
    ASSERT_EQ(board->ListTrafficLight.size(), 2u);
    EXPECT_EQ(board->ListTrafficLight[0]->MoveDirection, eRotation::Left);
    EXPECT_EQ(board->ListTrafficLight[1]->MoveDirection, templateDirection);
    EXPECT_TRUE(log.Has(LogLevel::Info, "+++ Log Route Index 1 -- 11"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "-11-Car(-4, 3, 0)|true|true|true|Left|true"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "-10-Car(-4, 1, 0)|false|false|false|Top|false"));
}

TEST_F(BoardTest, PedestrianWalkLengthsFollowTheirArrowLines) {
    Build("pedestrian_line.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    ASSERT_EQ(board->ListPedestrians.size(), 3u);
    struct Case {
        eRotation direction;
        int steps;
    };
    const Case cases[] = {
        {eRotation::Right, 4},    // four equal arrows to its right
        {eRotation::Right, 10},   // twelve: at most ten
        {eRotation::LeftTop, 2},  // a mirrored turn arrow pointing Top: the diagonal
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(board->ListPedestrians[i]->MoveDirection, cases[i].direction) << i;
        EXPECT_EQ(board->ListPedestrians[i]->TotalStep, cases[i].steps) << i;
    }
    EXPECT_TRUE(log.Mentions("Here 4"));
    EXPECT_TRUE(log.Mentions("Here 10"));
}

TEST_F(BoardTest, TheFirstLayerOfARepeatedNameIsUsed) {
    Build("duplicate_layers.json");
    ASSERT_TRUE(board->isInit);
    EXPECT_EQ(board->ListCars.size(), 1u);
}

TEST_F(BoardTest, MapsThatCannotBeBuiltStopWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"not_json.json", "not valid JSON"},
        {"missing_route.json", "\"Route\""},
    };
    for (const auto& [file, reason] : cases) {
        log.Clear();
        heard.clear();
        finished = 0;
        Build(file);
        Step(30);
        EXPECT_FALSE(board->isInit) << file;
        EXPECT_EQ(finished, 0) << file;
        EXPECT_NE(board->buildError.find(reason), std::string::npos) << board->buildError;
        EXPECT_TRUE(log.Mentions(reason)) << file;
        EXPECT_EQ(Heard("Error"), std::vector<std::string>{board->buildError}) << file;
    }
}

TEST_F(BoardTest, LayersAreReadOneFramePerStep) {
    // No actors: the build ends in the frame of the route layer.
    Engine::GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
    board = map->GetComponent<PuzzleCarManager>();
    LevelMapConfig config;
    config.MapFileURL = "maps/wrong_layer_code.json";
    board->StartCoroutine(board->IInit(config, [this] { ++finished; }));
    Step(4);
    EXPECT_FALSE(board->isInit);
    Step();
    EXPECT_TRUE(board->isInit);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Heard("Sound"), std::vector<std::string>{"Ambient_city"});
}

TEST_F(BoardTest, WithoutAMapFileTheTemplatesOwnActorsAreCollectedAtOnce) {
    Engine::GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
    board = map->GetComponent<PuzzleCarManager>();
    Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/Car", board->RootGameplay);
    UserDataService::Instance()->SetX3Reward();
    board->IsLoseByFire = true;
    board->StartCoroutine(board->IInit(LevelMapConfig{}, [this] { ++finished; }));
    EXPECT_EQ(board->ListCars.size(), 1u);  // before any frame
    for (int i = 0; i < 60 && !board->isInit; ++i)
        Step();
    EXPECT_TRUE(board->isInit);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(board->IsLoseByFire);
    EXPECT_FALSE(UserDataService::Instance()->IsX3Reward());
}

// A map whose file is missing would be an empty board with nothing to tap.
TEST_F(BoardTest, AMissingMapFileIsABuildError) {
    Build("no_such_map.json");
    EXPECT_FALSE(board->isInit);
    EXPECT_NE(board->buildError.find("missing"), std::string::npos) << board->buildError;
    EXPECT_TRUE(board->ListCars.empty());
}

TEST_F(BoardTest, DeveloperToolsReadDownloadedMapsFirst) {
    // A downloaded copy of the hint board that holds only a misplaced code, under the name the
    // catalogue saves downloads as.
    data.Write(
        "maps/hint_board.json",
        Engine::Testing::TempDir::Read(BoardTesting::FixturesDir() / "maps/wrong_layer_code.json"));
    Build("hint_board.json");
    EXPECT_EQ(board->ListCars.size(), 3u);  // switch off: the packaged map
    GameConfig::SetEnableDebugUI(true);
    Build("hint_board.json");
    EXPECT_TRUE(board->ListCars.empty());
    EXPECT_TRUE(log.Mentions("Undefined Object Car 6"));
}

TEST_F(BoardTest, TheMapTemplateHasTheLayoutTheBoardExpects) {
    Engine::GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
    auto* made = map->GetComponent<PuzzleCarManager>();
    Engine::Tilemap* road = made->TileRoad;
    made->TileRoad = made->TileEndRoad = nullptr;
    made->Menu_Init();
    EXPECT_EQ(made->TileRoad, road);
    ASSERT_NE(made->TileEndRoad, nullptr);
    EXPECT_FALSE(made->TileEndRoad->gameObject().ActiveSelf());
    EXPECT_EQ(road->CellToWorld({0, 0, 0}), Vector3(0, 0, 0));
    EXPECT_FALSE(made->handTutorialObject->ActiveSelf());
    EXPECT_FALSE(made->textBoxHint->ActiveSelf());
    // Every decoration entry's template answers to its code; one of them is the burning house.
    int fires = 0;
    for (const DecorationEntry& entry : made->decorations) {
        Engine::GameObject* placed = Engine::Prefabs::Instantiate(scene, entry.prefab);
        ASSERT_NE(placed, nullptr) << entry.prefab;
        auto* decorate = placed->GetComponent<DecorateBehaviour>();
        ASSERT_NE(decorate, nullptr) << entry.prefab;
        EXPECT_EQ(decorate->tileID, entry.tileID);
        fires += decorate->isFire ? 1 : 0;
    }
    EXPECT_EQ(fires, 1);
    for (const std::string& actor : made->actorTemplates) {
        EXPECT_TRUE(Engine::Prefabs::Has(actor)) << actor;
    }
}
