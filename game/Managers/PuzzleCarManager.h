// The board of one map: builds itself from the map file, then referees it (taps, moves,
// completion, can-pass and stuck tests, hints, tutorials, effects).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Grid/Tile.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "game/Board/MapCodes.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/TileMap.h"
#include "game/Scriptables/LevelMapConfig.h"

namespace Engine {
class GameObject;
class Tilemap;
class ParticleEmitter;
}  // namespace Engine

class CarBehaviour;
class PedestrianBehaviour;
class HelicopterBehaviour;
class ObstacleBehaviour;
class TrafficLightBehaviour;
class PosFireFightingBehavior;
class DecorateBehaviour;

// One entry of the board's decoration list: the Decorate-layer code and the template placed.
struct DecorationEntry {
    int tileID = 0;
    std::string prefab;  // its object carries a DecorateBehaviour with Offset and isFire
};

class PuzzleCarManager : public Engine::Component, public PuzzleCarBoard {
    UNJAM_COMPONENT(PuzzleCarManager)
public:
    using eRotation = Corvane::eRotation;
    using ObjectType = ObjectCarBehaviour::ObjectType;
    using Cell = Engine::Vector3Int;
    template <class T>
    using CellMap = std::unordered_map<Cell, T, Engine::Vector3IntHash>;

    static constexpr std::uint32_t FLIPPED_HORIZONTALLY_FLAG = CellValue::FLIPPED_HORIZONTALLY_FLAG;
    static constexpr std::uint32_t FLIPPED_VERTICALLY_FLAG = CellValue::FLIPPED_VERTICALLY_FLAG;
    static constexpr std::uint32_t FLIPPED_DIAGONALLY_FLAG = CellValue::FLIPPED_DIAGONALLY_FLAG;

    // ---- Run-time state and template settings ----
    bool isInit = false;
    double builtTime = -1.0;  // the game time the build ended at: the board model's frame 0
    LevelMapConfig Config;
    Engine::Tilemap* TileBg = nullptr;
    Engine::Tilemap* TileRoad = nullptr;
    Engine::Tilemap* TileEndRoad = nullptr;
    Engine::GameObject* RootGameplay = nullptr;
    std::vector<CarBehaviour*> ListCars;
    std::vector<CarBehaviour*> ListCarsFinish;
    std::vector<CarBehaviour*> ListCarsCanRun;
    std::vector<PedestrianBehaviour*> ListPedestrians;
    std::vector<HelicopterBehaviour*> Listhelicopters;
    std::vector<ObstacleBehaviour*> ListObstacles;
    std::vector<TrafficLightBehaviour*> ListTrafficLight;
    std::vector<PosFireFightingBehavior*> ListPosFireFighting;
    std::vector<Engine::GameObject*> ListHandTutorial;
    Engine::GameObject* moneyCloneList = nullptr;
    Engine::ParticleEmitter* hitParticle = nullptr;
    Engine::GameObject* posSpawnHelicopter = nullptr;
    std::string animMoney;  // template of the coin animation
    bool isFirstCarTutorial = true;
    Engine::GameObject* curHandTutorial = nullptr;
    CarBehaviour* fireTruckBehavior = nullptr;
    std::function<void(ObjectCarBehaviour*)> OnWaitForClickBehaviourInput;
    Engine::Tile roadTile;
    std::vector<Engine::Tile> grassTiles;
    Engine::Tile padTile;
    // The nine actor templates, by ObjectType value.
    std::string actorTemplates[9];
    std::string handTutorial;                          // template of the pointer hand
    Engine::GameObject* handTutorialObject = nullptr;  // the hidden template instance
    Engine::GameObject* textBoxHint = nullptr;
    std::string animMinusTurn;
    std::vector<DecorationEntry> decorations;
    bool IsWinByRescueCar = false;
    bool IsLoseByFire = false;
    CellMap<ObjectCarBehaviour*> CacheObjectParse;
    Board::ArrowCache CacheRoute;

    // Map text handed over directly (the headless tools); when set it is read instead of the
    // map file.
    std::string MapTextOverride;
    // A map the tools have read already: built as it is, neither read nor parsed again.
    std::shared_ptr<const TileMap> MapOverride;
    // Why the last build stopped; empty while it has not failed.
    std::string buildError;
    bool IsBuildFailed() const { return !buildError.empty(); }
    // Whether a world point lies over the map's cells; true for a board built without a map
    // file, whose area is not known.
    bool IsInsideMapArea(const Engine::Vector3& world) const override;

    // ---- Construction ----
    Engine::Routine IInit(LevelMapConfig config, std::function<void()> _onFinish);
    // The text of Config's map: the override, else (with the developer tools) the file the
    // catalogue downloaded under the writable folder, else the packaged one; empty if none.
    std::string ReadMapText() const;
    void Menu_Init();
    static Cell GetGridPos(int index, Engine::Vector2 sizeMap, Engine::Vector2 offsetCenterMap);
    // Arrow decoding of a route cell.
    static void GetERotationFromParse(bool flippedHorizontally, bool flippedVertically,
                                      bool flippedDiagonally, bool& isFlip,
                                      eRotation& cacheRotation);
    // Facing of an actor cell; leaves cacheRotation alone unless one of the three rotations.
    static void GetERotationFromParse(bool flippedHorizontally, bool flippedVertically,
                                      bool flippedDiagonally, eRotation& cacheRotation);

    // ---- Rules ----
    void OnBehaviourClicked(ObjectCarBehaviour* behaviour) override;
    void OnBeginMove(ObjectCarBehaviour* behavour) override;
    void OnEndMove(ObjectCarBehaviour* behaviour, bool isSuccess) override;
    bool IsCompletedMap() const override { return ListCars.size() == ListCarsFinish.size(); }
    int CarFinishCount() const { return static_cast<int>(ListCarsFinish.size()); }
    int GetCarInMap() const { return static_cast<int>(ListCars.size()); }
    const std::vector<PedestrianBehaviour*>& GetListPerdestrian() const { return ListPedestrians; }
    const std::vector<HelicopterBehaviour*>& GetListhelicopters() const { return Listhelicopters; }
    bool IsCarCanPass(CarBehaviour* car) const;
    bool IsCarStuck() const;
    bool IsFireTruckCanPass();
    void OnCheckPathTileCar();
    void OnOffClickableCarCantRunInHint(bool isOn) override;
    void OnOffOutlineAllCar(bool isOn) override;
    void OnOffGlimmerAllCar(bool isOn) override;
    void HintHelper();
    void OnCompleteHintHelper();
    void ShowTutorialCar();
    void OnCompleteShowTutorialCar();
    Engine::Routine ITutorialRescueCar();
    void CheckHandTutorialFireTruck();
    void OnCompleteTutorialRescueCar();
    void CheckRecommentHelicopter() override;
    void OnCompleteRecommentHelicopter() override;
    Engine::Routine OnSpawnHelicopter();
    void SetHitEffect(float timehit, const Engine::Vector3& worldPosHit) override;
    void PlayMoneyAndSliderEffect(const Engine::Vector3& pos, CarBehaviour* car) override;
    void PlayEffect(const Engine::Vector3& pos, CarBehaviour* car) override;
    void PlayAnimMinusTurn(const Engine::Vector3& pos) override;
    Engine::Routine AnimLoseFire();
    void OnHitPedestrian();
    DecorateBehaviour* BurningHouseBehavior() const;
    CarBehaviour* FireTruckBehaviour() const;

    bool IsFinished(const CarBehaviour* car) const;  // in ListCarsFinish

    // ---- What the actors see (PuzzleCarBoard) ----
    const LevelMapConfig& MapConfig() const override { return Config; }
    Engine::Tilemap* RoadGrid() const override { return TileRoad; }
    Engine::GameObject* ActorRoot() const override { return RootGameplay; }
    void AddHelicopter(HelicopterBehaviour* helicopter) override;
    void MarkWinByRescueCar() override { IsWinByRescueCar = true; }

    void RemapReferences(const Engine::CloneMap& map) override;

    void OnDestroy() override;

private:
    // Build steps, one layer each.
    void ParseBackground(const Layer* layer);
    void ParseDecorate(const Layer& layer, const TileMap& map);
    void ParseRoad(const Layer& layer, const TileMap& map);
    void ParseCar(const Layer& layer, const TileMap& map);
    void ParseRoute(const Layer& layer, const TileMap& map);
    void WalkCount(const Cell& cell, eRotation scan, ObjectCarBehaviour* pedestrianOnCell);
    void CollectActors();
    // Vehicles standing still have nothing to do each frame: held while the board is built,
    // the build frames cost the actor being initialised, not those built or still waiting.
    void HoldVehicles(bool held);
    // Records why the build stops (logged, reported as a game "Error").
    void FailBuild(const std::string& reason);
    const Layer* RequireLayer(const TileMap& map, const char* name);
    static Engine::Vector2 MapSize(const TileMap& map);
    static Engine::Vector2 MapCentre(const TileMap& map);  // (width / 2, height / 2), truncated
    Engine::Vector3 CellToWorld(const Cell& cell) const;
    Engine::GameObject* Spawn(const std::string& prefab);  // under RootGameplay
    ObjectCarBehaviour* CoveringActor(const Cell& cell) const;
    // The first vehicle of ListCars still on the map that can pass (and, with standingOnly,
    // is not moving).
    CarBehaviour* FirstPassable(bool standingOnly) const;
    Engine::Routine IHitFlash(float timehit, Engine::Vector3 worldPosHit);
    Engine::GameObject* CreateHand(const Engine::Vector3& position);

    Engine::Coroutine hitFlash_;
    bool holdingVehicles_ = false;                  // see HoldVehicles
    std::optional<std::pair<Cell, Cell>> mapArea_;  // the lowest and highest cell of the map
    CarBehaviour* fireTruck_ = nullptr;             // the first of ListCars, found once per build
    // ListCarsFinish as a set for IsFinished, rebuilt when the list's length or last entry
    // changes: play only appends to it, and a new map (or a test) replaces it whole.
    mutable std::unordered_set<const CarBehaviour*> finished_;
    mutable const CarBehaviour* finishedLast_ = nullptr;
};
