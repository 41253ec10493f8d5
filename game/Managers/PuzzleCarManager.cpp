// The board's construction from the map file: layers one per frame, actor placement, route
// arrows and walk counts, actor lists and their initialisation.
#include "game/Managers/PuzzleCarManager.h"

#include "framework/GameData/FileUtilities.h"

#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/App/Application.h"
#include "engine/App/TextAssets.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Tween/Tweens.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Board/BoardRules.h"
#include "game/Board/MapCodes.h"
#include "game/Cars/Car/CarAnchorBehaviour.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Car/CarRenderer.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/StepActorBehaviour.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/PosFireFighting/PosFireFightingBehavior.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"

using Corvane::eRotation;
using Engine::GameObject;
using Engine::Log;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

using ObjectType = ObjectCarBehaviour::ObjectType;
using ePath = ObjectCarBehaviour::ePath;

using Board::CarCode;
using Board::CarCodeOf;
using Board::kPadCode;
using Board::kRoadCode;
using Board::kStraightArrow;
using Board::kTurnArrow;
using Board::kUTurnArrow;
using Board::Placement;

const char* Flag(bool on) {
    return on ? "true" : "false";
}

// Names a cell in the object name that ParseCar gives the longer vehicles, so a log line or the
// scene tree tells which cell of the map one came from.
std::string CellText(const Vector3Int& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

// The text ends in a bar because callers append the rotation name directly: H alone set gives
// "true|false|false|" and then the name.
std::string FlagsText(const CellValue& v) {
    return std::string(Flag(v.H)) + "|" + Flag(v.V) + "|" + Flag(v.D) + "|";
}

// The facing is a unit vector, so the step is taken in floats and floored back to whole cells.
// ParseCar calls it with 1 step to find the second cell a longer vehicle covers.
Vector3Int StepCell(const Vector3Int& cell, eRotation direction, int steps) {
    Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(direction);
    return Vector3Int::FloorToInt(cell.ToVector3() + step * static_cast<float>(steps));
}

// The object is the rear anchor and the others follow along the facing, so an actor facing Left
// or Bottom stands back by its length less one: it covers the same cells whichever way it faces.
Vector3 BackShift(eRotation r, float units) {
    // The shift goes against the facing, so with 1 unit an actor facing Left whose place is x = 4
    // stands at x = 5. Top and Right need no shift and fall through to zero.
    if (r == eRotation::Left) return {units, 0.0f, 0.0f};
    if (r == eRotation::Bottom) return {0.0f, units, 0.0f};
    return {};
}

// One at a time: each actor's initialisation is waited for before the next starts. The list is
// a copy, so an initialisation that changes the board's lists does not disturb the walk.
template <class T>
Engine::Routine InitEach(std::vector<T*> list, PuzzleCarManager* board) {
    // A null entry is skipped, so the lists may hold gaps without stopping the initialisation of
    // the actors after them.
    for (T* actor : list) {
        if (actor) co_await actor->IInit(board);
    }
}

}  // namespace

// The conversion to the base class needs the full definition of the board, which is why it stands
// here and not in the interface's header. A null pointer converts to null.
PuzzleCarBoard* PuzzleCarBoard::Of(PuzzleCarManager* board) {
    return board;
}

PuzzleCarManager* PuzzleCarBoard::Above(const GameObject& object) {
    return object.GetComponentInParent<PuzzleCarManager>(true);
}

// ---- Decoding ----------------------------------------------------------------------------------

PuzzleCarManager::Cell PuzzleCarManager::GetGridPos(int index, Engine::Vector2 sizeMap,
                                                    Engine::Vector2 offsetCenterMap) {
    // The sizes arrive as floats that hold whole numbers, so the casts lose nothing and the
    // divisions below are integer divisions.
    int width = static_cast<int>(sizeMap.x);
    int height = static_cast<int>(sizeMap.y);
    // Without columns an index cannot be split into row and column, so the default cell is
    // returned before the model is asked.
    if (width <= 0) return {};
    // The centre handed in is (width / 2, height / 2), as the model's layout takes it.
    Cell cell = Board::GridPos(index, width, height);
    // Corrects for a centre other than the model's own. With the centre from MapCentre the
    // correction is zero: a width of 7 gives 7 / 2 = 3 less 3. A centre of 2 would move every cell
    // one column to the right.
    cell.x += width / 2 - static_cast<int>(offsetCenterMap.x);
    cell.y += height / 2 - static_cast<int>(offsetCenterMap.y);
    return cell;
}

void PuzzleCarManager::GetERotationFromParse(bool h, bool v, bool d, bool& isFlip,
                                             eRotation& cacheRotation) {
    // Just the three flags decide the rotation and the flip, so the code field is filled with 0.
    ArrowParseData arrow = Board::ArrowOf(CellValue{h, v, d, 0});
    cacheRotation = arrow.Rotation;
    isFlip = arrow.isFlip;
}

void PuzzleCarManager::GetERotationFromParse(bool h, bool v, bool d, eRotation& cacheRotation) {
    eRotation facing = Board::FacingOf(CellValue{h, v, d, 0});
    // When the flags decode to Top the caller's rotation is left as it was, so the caller has to
    // set it to a sensible value before the call.
    if (facing != eRotation::Top) cacheRotation = facing;  // only the three rotations
}

// ---- Build sequence ----------------------------------------------------------------------------

void PuzzleCarManager::Menu_Init() {
    // Finds the two tile grids by their path under the board's object. A grid that is not found
    // leaves its pointer unchanged, and IInit logs when there is no road grid.
    if (GameObject* road = gameObject().Find("RootMap/Road")) {
        TileRoad = road->GetComponent<Engine::Tilemap>();
    }
    if (GameObject* endRoad = gameObject().Find("RootMap/EndRoadMark")) {
        TileEndRoad = endRoad->GetComponent<Engine::Tilemap>();
    }
    // The end-of-road marks are switched off here, so they stay out of sight until something
    // switches their object on.
    if (TileEndRoad) TileEndRoad->gameObject().SetActive(false);
}

std::string PuzzleCarManager::ReadMapText() const {
    // The sources are tried in order: the text handed in, then nothing at all when no file is
    // named, then a downloaded copy, then the packaged asset. Empty text means there is no map,
    // and IInit decides whether that is an error.
    if (!MapTextOverride.empty()) return MapTextOverride;
    if (Config.MapFileURL.empty()) return {};
    // Developer tools read maps the level catalogue downloaded before the packaged ones, under
    // the name the download was saved as.
    if (GameConfig::EnableDebugUI()) {
        // This lookup uses the file name as configured, extension included; a file that cannot be
        // read falls through to the packaged asset.
        if (auto text = Corvane::Utils::FileUtilities::ReadText(
                Engine::Application::PersistentDataPath() / Config.MapFileURL))
            return *text;
    }
    // Packaged assets are named without their extension.
    std::string name = Config.MapFileURL;
    // Removes every occurrence and not just a final extension, so "a/level.json" becomes
    // "a/level". The search restarts at the front after each removal, until none is left.
    for (auto at = name.find(".json"); at != std::string::npos; at = name.find(".json")) {
        name.erase(at, 5);
    }
    // A packaged asset that is not found becomes empty text, which IInit turns into a build
    // failure because a file name was configured.
    return Engine::TextAssets::Load(name).value_or("");
}

// Records the reason in buildError, logs it and reports it as an event. It does not stop the
// build: the caller has to end its routine, after which isInit stays false and the finish callback
// has not run.
void PuzzleCarManager::FailBuild(const std::string& reason) {
    buildError = "Map " + Config.MapId + " (" + Config.MapFileURL + ") cannot be built: " + reason;
    Log::Error(buildError);
    GameEvent event;
    event.event = "Error";
    event.name = buildError;
    GameEvents::Emit(std::move(event));
}

// A null result has already been reported through FailBuild, so the caller just ends and adds no
// message of its own.
const Layer* PuzzleCarManager::RequireLayer(const TileMap& map, const char* name) {
    const Layer* layer = map.FindLayer(name);
    if (!layer) FailBuild(std::string("it has no \"") + name + "\" layer");
    return layer;
}

// Builds the board over several frames: get the map, read its layers in a fixed order, collect the
// actors, then initialise them kind by kind. The configuration and the callback are taken by value
// because the routine goes on after the caller's own variables may be gone. On failure the routine
// simply ends without the callback, so a caller must look at buildError as well.
Engine::Routine PuzzleCarManager::IInit(LevelMapConfig config, std::function<void()> _onFinish) {
    Config = std::move(config);
    isInit = false;
    buildError.clear();
    // While no area is set IsInsideMapArea answers true for any point, so a board built without a
    // map has no bounds.
    mapArea_.reset();
    if (!TileRoad) Log::Error("PuzzleCarManager: no road grid; cells are taken as world units");
    // Spawn uses this object as the parent and CollectActors searches beneath it without a null
    // test, so it has to be set before either runs.
    if (!RootGameplay) RootGameplay = &gameObject();

    // A map already parsed comes before any text, and then no file is read at all.
    std::shared_ptr<const TileMap> map = MapOverride;
    std::string text = map ? std::string() : ReadMapText();
    // A board from its template alone has no file; a catalogue map without its file is broken,
    // not an empty board.
    if (!map && text.empty() && MapTextOverride.empty() && !Config.MapFileURL.empty()) {
        FailBuild("its map file is missing or empty");
        co_return;
    }
    if (!map && !text.empty()) {
        std::string error;
        std::optional<TileMap> parsed = TileMap::Parse(text, error);
        // Parse reports its reason through the error text, which becomes the build error
        // unchanged.
        if (!parsed) {
            FailBuild(error);
            co_return;
        }
        map = std::make_shared<const TileMap>(std::move(*parsed));
    }
    if (map) {
        // The cells GetGridPos gives: the first column and the bottom row, to the last and the top.
        mapArea_ = {GetGridPos((map->height - 1) * map->width, MapSize(*map), MapCentre(*map)),
                    GetGridPos(map->width - 1, MapSize(*map), MapCentre(*map))};
        Log::Info("TileMap " + std::to_string(map->width) + " x " + std::to_string(map->height) +
                  ", " + std::to_string(map->layers.size()) + " layers");
        ParseBackground(map->FindLayer("Background"));
        // Giving up the frame between layers spreads the spawning, so a large map does not stall a
        // single frame.
        co_await Engine::WaitForNextFrame{};

        // A missing layer stops the build at its own step, as the steps before it have run.
        const Layer* decorate = RequireLayer(*map, "Decorate");
        if (!decorate) co_return;
        ParseDecorate(*decorate, *map);
        co_await Engine::WaitForNextFrame{};

        const Layer* road = RequireLayer(*map, "Road");
        if (!road) co_return;
        ParseRoad(*road, *map);
        co_await Engine::WaitForNextFrame{};

        const Layer* car = RequireLayer(*map, "Car");
        if (!car) co_return;
        ParseCar(*car, *map);
        co_await Engine::WaitForNextFrame{};

        const Layer* route = RequireLayer(*map, "Route");
        if (!route) co_return;
        // Has to come after ParseCar: the arrows are handed to the actors found in
        // CacheObjectParse, which ParseCar has just filled.
        ParseRoute(*route, *map);
        co_await Engine::WaitForNextFrame{};
    }

    // Runs after all layers, so it finds the pad helicopters from the road layer, the actors from
    // the car layer and those that were already in the template.
    CollectActors();
    // The template hand is hidden before it is ever copied, so the copies made by CreateHand start
    // hidden too.
    if (handTutorialObject) handTutorialObject->SetActive(false);
    ListHandTutorial.clear();

    // Vehicles are initialised first but must not run their updates while the pedestrians, lights
    // and other actors are still waiting for theirs. A tap during these steps releases them early.
    HoldVehicles(true);
    co_await InitEach(ListCars, this);
    co_await InitEach(ListPedestrians, this);
    co_await InitEach(Listhelicopters, this);
    co_await InitEach(ListObstacles, this);
    co_await InitEach(ListTrafficLight, this);
    co_await InitEach(ListPosFireFighting, this);
    HoldVehicles(false);

    // The callback runs before the lines below, so isInit is still false inside it and the win and
    // loss flags have not been reset yet.
    if (_onFinish) _onFinish();
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayBgEnviromentSound(SoundName::AmbientCity, 1.0f);
    }
    // The outcome flags belong to one run of the map. Left set from an earlier run, either of them
    // could keep OnEndMove from announcing a win.
    IsWinByRescueCar = false;
    IsLoseByFire = false;
    if (PuzzleCarHost* play = PuzzleCarHost::Current()) play->SetX3Reward(false);
    isInit = true;
    builtTime = scene().Clock().gameTime;
}

Engine::Vector2 PuzzleCarManager::MapSize(const TileMap& map) {
    return {static_cast<float>(map.width), static_cast<float>(map.height)};
}

// The halves are integer halves taken before the conversion, so a width of 7 gives 3 and not 3.5.
// GetGridPos halves the size the same way, and its correction then comes to zero.
Engine::Vector2 PuzzleCarManager::MapCentre(const TileMap& map) {
    return {static_cast<float>(map.width / 2), static_cast<float>(map.height / 2)};
}

// Compares by cell and not by distance, with both corner cells counted as inside. Height (z) is
// ignored. Without an area or a road grid there is nothing to compare with and every point is
// inside.
bool PuzzleCarManager::IsInsideMapArea(const Vector3& world) const {
    if (!mapArea_ || !TileRoad) return true;
    const Cell cell = TileRoad->WorldToCell(world);
    const auto& [low, high] = *mapArea_;
    return cell.x >= low.x && cell.x <= high.x && cell.y >= low.y && cell.y <= high.y;
}

Vector3 PuzzleCarManager::CellToWorld(const Cell& cell) const {
    return TileRoad ? TileRoad->CellToWorld(cell) : cell.ToVector3();
}

// New objects go under RootGameplay, where CollectActors and the search for the burning house
// look. The result can be null, and callers test for it.
GameObject* PuzzleCarManager::Spawn(const std::string& prefab) {
    return Engine::Prefabs::Instantiate(scene(), prefab, RootGameplay);
}

void PuzzleCarManager::ParseBackground(const Layer* /*layer*/) {
    // The background is drawn by the map template; its layer carries nothing the board uses.
}

void PuzzleCarManager::ParseDecorate(const Layer& layer, const TileMap& map) {
    CacheObjectParse = {};
    for (size_t i = 0; i < layer.data.size(); ++i) {
        // Decode separates the tile's code from its flip flags. Decorations are matched by code
        // alone, so a flipped tile places the same prefab.
        std::uint32_t code = CellValue::Decode(layer.data[i]).code;
        for (const DecorationEntry& entry : decorations) {
            // The first entry with the tile's code wins. The loop stops there even when the prefab
            // could not be made, so a later entry with the same code is not tried.
            if (entry.tileID != static_cast<int>(code)) continue;
            if (GameObject* placed = Spawn(entry.prefab)) {
                Cell cell = GetGridPos(static_cast<int>(i), MapSize(map), MapCentre(map));
                // The cell numbers serve as world units here, without going through the road grid
                // as the actors do. The decoration's own offset then corrects for its shape.
                Vector3 position = cell.ToVector3();
                if (auto* decorate = placed->GetComponentInChildren<DecorateBehaviour>(true)) {
                    position += decorate->Offset;
                }
                placed->transform().SetPosition(position);
            }
            break;
        }
    }
}

void PuzzleCarManager::ParseRoad(const Layer& layer, const TileMap& map) {
    for (size_t i = 0; i < layer.data.size(); ++i) {
        std::uint32_t code = CellValue::Decode(layer.data[i]).code;
        // Any other code on this layer, empty cells included, paints nothing and spawns nothing.
        if (code != kPadCode && code != kRoadCode) continue;
        Cell cell = GetGridPos(static_cast<int>(i), MapSize(map), MapCentre(map));
        if (TileRoad) TileRoad->SetTile(cell, code == kPadCode ? &padTile : &roadTile);
        if (code != kPadCode) continue;
        // The pad's helicopter stands on the cell's corner; it lays itself out when it starts.
        if (GameObject* helicopter =
                Spawn(actorTemplates[static_cast<int>(ObjectType::Helicopter)])) {
            helicopter->transform().SetPosition(CellToWorld(cell));
            // These helicopters remember their cell but do not enter CacheObjectParse, so arrows
            // of the route layer do not reach them.
            if (auto* actor = helicopter->GetComponent<ObjectCarBehaviour>()) actor->mapCell = cell;
        }
    }
}

// Spawns one actor for each known code, gives it a facing where its kind has one, and records the
// cells it covers so that ParseRoute can find it from an arrow. An unknown code is logged and
// skipped, and the rest of the layer is still read.
void PuzzleCarManager::ParseCar(const Layer& layer, const TileMap& map) {
    // Starts from an empty table, so ParseRoute cannot meet an actor of an earlier build.
    CacheObjectParse = {};
    for (size_t i = 0; i < layer.data.size(); ++i) {
        CellValue value = CellValue::Decode(layer.data[i]);
        if (value.code == 0) continue;
        std::optional<CarCode> kind = CarCodeOf(value.code);
        if (!kind) {
            Log::Error("Undefined Object Car " + std::to_string(value.code));
            continue;
        }
        Cell cell = GetGridPos(static_cast<int>(i), MapSize(map), MapCentre(map));
        // The template list is indexed by the number of the actor type, so its order has to match
        // the ObjectType enumeration.
        GameObject* object = Spawn(actorTemplates[static_cast<int>(kind->type)]);
        if (!object) continue;
        auto* actor = object->GetComponent<ObjectCarBehaviour>();
        if (!actor) {
            Log::Error("Actor template " + object->Name() + " has no actor behaviour");
            continue;
        }
        eRotation facing = Board::FacingOf(value);
        if (kind->placement == Placement::TwoCells || kind->placement == Placement::ContainerTwo) {
            object->SetName(ObjectCarBehaviour::TypeName(actor->Type()) + CellText(cell));
        }
        Log::Info(kind->tag + FlagsText(value) + Corvane::RotationName(facing));

        actor->mapCell = cell;
        // Starts from the cell's position plus the actor's own offset. The switch below may then
        // shift it for the facing, while mapCell and the table keep the unshifted cell.
        Vector3 position = CellToWorld(cell) + actor->OffsetTile();
        CacheObjectParse[cell] = actor;
        switch (kind->placement) {
            case Placement::TwoCells:
            case Placement::ContainerTwo:
                actor->MoveDirection = facing;
                // Both cells lead to the same actor, so an arrow drawn on either of them sets its
                // path. A vehicle at (2, 3) facing Right is also found at (3, 3).
                CacheObjectParse[StepCell(cell, facing, 1)] = actor;
                position +=
                    BackShift(facing, static_cast<float>(Board::BackCells(kind->placement)));
                break;
            // Shifted for its facing like the vehicles, but entered in the table under its own
            // cell alone.
            case Placement::Rock:
                actor->MoveDirection = facing;
                position +=
                    BackShift(facing, static_cast<float>(Board::BackCells(kind->placement)));
                break;
            case Placement::OwnCell:
                actor->MoveDirection = facing;
                break;
            // A light takes no facing from its tile; ParseRoute sets it from the arrow drawn on
            // the light's cell.
            case Placement::TrafficLight:
                break;
        }
        object->transform().SetPosition(position);
    }
}

// Null means that no actor from the car layer covers the cell, which is the normal case for arrows
// on open road.
ObjectCarBehaviour* PuzzleCarManager::CoveringActor(const Cell& cell) const {
    auto it = CacheObjectParse.find(cell);
    return it == CacheObjectParse.end() ? nullptr : it->second;
}

// Gives each actor its path and direction from the arrow on a cell it covers, and counts the steps
// of the pedestrians' walks. Arrows without an actor still matter, because they are the cells a
// walk is counted along.
void PuzzleCarManager::ParseRoute(const Layer& layer, const TileMap& map) {
    CacheRoute.clear();
    for (size_t i = 0; i < layer.data.size(); ++i) {
        CellValue value = CellValue::Decode(layer.data[i]);
        if (value.code == 0) continue;
        Log::Info("+++ Log Route Index " + std::to_string(i) + " -- " + std::to_string(value.code));
        if (value.code != kStraightArrow && value.code != kUTurnArrow && value.code != kTurnArrow) {
            Log::Error("???" + std::to_string(value.code));
            continue;
        }
        Cell cell = GetGridPos(static_cast<int>(i), MapSize(map), MapCentre(map));
        ArrowParseData arrow;
        GetERotationFromParse(value.H, value.V, value.D, arrow.isFlip, arrow.Rotation);
        eRotation d = arrow.Rotation;
        bool f = arrow.isFlip;
        ObjectCarBehaviour* actor = CoveringActor(cell);
        bool isVehicle = actor && actor->IsVehicle();
        bool isPedestrian = actor && actor->Type() == ObjectType::Pedestrian;
        bool isLight = actor && actor->Type() == ObjectType::TrafficLight;
        // Stored before WalkCount runs, so the count can see this arrow. Arrows come in index
        // order and those with a higher index are not in the table yet, so a walk is counted again
        // from later arrows and the latest count found stays.
        CacheRoute[cell] = arrow;

        if (value.code == kStraightArrow) {
            // A vehicle keeps the facing of its own tile and takes just the path from the arrow.
            // Pedestrians and lights take their direction from it as well.
            if (isVehicle) actor->MovePath = ePath::Forward;
            if (isPedestrian || isLight) {
                actor->MoveDirection = d;
                actor->MovePath = ePath::Forward;
            }
            // On a pedestrian's own cell the scan runs forward along the arrow. From any other
            // cell it runs backward, towards where the walker would have come from: an arrow
            // pointing Right is scanned to the Left.
            WalkCount(cell, isPedestrian ? d : Corvane::Utils::GetBackward(d),
                      isPedestrian ? actor : nullptr);
            continue;
        }

        std::string arrowText = FlagsText(value) + Corvane::RotationName(d) + "|" + Flag(f);
        const char* tag = value.code == kUTurnArrow ? "-10-" : "-11-";
        Log::Info(actor ? tag + actor->gameObject().Name() + "|" + arrowText : tag + arrowText);
        if (value.code == kUTurnArrow) {
            // The flip chooses the side of the U-turn. Pedestrians and lights take nothing from
            // this arrow, and no walk is counted from it.
            if (isVehicle) actor->MovePath = f ? ePath::TurnUShapeLeft : ePath::TurnUShapeRight;
            continue;
        }
        // Turn arrow: vehicles turn; pedestrians walk half a turn off the arrow.
        eRotation walk = f ? Corvane::Utils::GetHalfLeft(d) : Corvane::Utils::GetHalfRight(d);
        if (isVehicle) actor->MovePath = f ? ePath::TurnLeft : ePath::TurnRight;
        if (isPedestrian) actor->MoveDirection = walk;
        // A light points along the arrow itself, without the half turn that a pedestrian's walk
        // gets.
        if (isLight) actor->MoveDirection = d;
        // Same rule as for a straight arrow, but along the half-turned direction, since that is
        // the line the pedestrian walks.
        WalkCount(cell, isPedestrian ? walk : Corvane::Utils::GetBackward(walk),
                  isPedestrian ? actor : nullptr);
    }
}

// Counts the arrows of a walk with the board model and stores the number in the pedestrian it
// belongs to. Given a pedestrian the walk starts from it; given null the scan has to meet one.
void PuzzleCarManager::WalkCount(const Cell& cell, eRotation scan,
                                 ObjectCarBehaviour* pedestrianOnCell) {
    ObjectCarBehaviour* found = nullptr;
    int count = Board::WalkCount(
        CacheRoute, cell, scan, pedestrianOnCell,
        [this](const Cell& at) {
            // Vehicles and lights on the scanned cells are reported as no one, so a count can
            // belong only to a pedestrian.
            ObjectCarBehaviour* there = CoveringActor(at);
            return there && there->Type() == ObjectType::Pedestrian ? there : nullptr;
        },
        found);
    // A scan that meets no pedestrian or counts nothing leaves TotalStep as an earlier arrow may
    // have set it.
    if (count == 0 || !found) return;
    Log::Error("Here " + std::to_string(count));
    if (auto* walker = dynamic_cast<StepActorBehaviour*>(found)) walker->TotalStep = count;
}

// Pauses or resumes the updates of all vehicles in ListCars, so that list has to be collected
// first. Release takes effect once: if a tap during the build has already released the vehicles,
// the call at the end of IInit returns at once.
void PuzzleCarManager::HoldVehicles(bool held) {
    if (!held && !holdingVehicles_) return;  // taps after the build cost nothing here
    holdingVehicles_ = held;
    for (CarBehaviour* car : ListCars) {
        if (car) car->HoldUpdates(held);
    }
}

void PuzzleCarManager::CollectActors() {
    // Vehicles that left in an earlier run are forgotten with the rest, so IsFinished starts again
    // with none.
    ListCarsFinish = {};
    ListCars.clear();
    ListPedestrians.clear();
    Listhelicopters.clear();
    ListObstacles.clear();
    ListTrafficLight.clear();
    ListPosFireFighting.clear();
    fireTruck_ = nullptr;
    // One walk over the map (its tiles and decorations are most of it), each actor sorted into
    // its kind's list in hierarchy order.
    for (ObjectCarBehaviour* actor :
         RootGameplay->GetComponentsInChildren<ObjectCarBehaviour>(true)) {
        // The kinds are tested one after another and an actor goes into the first list that fits.
        // An actor of none of these kinds is left out of the lists and so is not initialised by
        // IInit.
        if (auto* car = dynamic_cast<CarBehaviour*>(actor)) {
            ListCars.push_back(car);
            // The first fire truck in hierarchy order is kept for the camera tours and the lost
            // fire. The tutorial hand uses fireTruckBehavior instead, which IsFireTruckCanPass
            // sets.
            if (!fireTruck_ && car->Type() == ObjectType::FireTruck) fireTruck_ = car;
        } else if (auto* pedestrian = dynamic_cast<PedestrianBehaviour*>(actor)) {
            ListPedestrians.push_back(pedestrian);
        } else if (auto* helicopter = dynamic_cast<HelicopterBehaviour*>(actor)) {
            Listhelicopters.push_back(helicopter);
        } else if (auto* obstacle = dynamic_cast<ObstacleBehaviour*>(actor)) {
            ListObstacles.push_back(obstacle);
        } else if (auto* light = dynamic_cast<TrafficLightBehaviour*>(actor)) {
            ListTrafficLight.push_back(light);
        } else if (auto* position = dynamic_cast<PosFireFightingBehavior*>(actor)) {
            ListPosFireFighting.push_back(position);
        }
    }
}

// ---- Taps and moves ----------------------------------------------------------------------------

namespace {

// Kinds that do not drive have no running sound and give null, which PlaySound ignores.
const char* RunSound(ObjectType type) {
    switch (type) {
        case ObjectType::Car:
            return SoundName::CarRun;
        case ObjectType::Bulldozer:
            return SoundName::BulldozerRun;
        case ObjectType::FireTruck:
            return SoundName::FireTruckRun;
        case ObjectType::Container:
            return SoundName::ContainerRun;
        default:
            return nullptr;
    }
}

void PlaySound(const char* name) {
    if (!name) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(name, 1.0f, false, 0);
}

// The sound is asked for whatever OnSetupMove finds, so it does not depend on the way being free.
void StartMove(ObjectCarBehaviour* vehicle) {
    vehicle->OnSetupMove();
    PlaySound(RunSound(vehicle->Type()));
}

// OnBeginMove switches the block on for a vehicle that will bounce back and OnEndMove switches it
// off. Without a router there is nothing to block.
void SetBlockInput(bool isOn) {
    if (ClickableGameObject* router = ClickableGameObject::Instance()) router->IsBlockInput = isOn;
}

// The model's world position: where hands, speech boxes and effects are put.
Vector3 ModelRoot(const ObjectCarBehaviour& actor) {
    // An actor without a renderer or a model root is placed by its own object instead.
    if (actor.Renderer && actor.Renderer->Root) return actor.Renderer->Root->transform().Position();
    return actor.transform().Position();
}

Engine::Outline* ModelOutline(const CarBehaviour& car) {
    if (!car.Renderer || !car.Renderer->Model) return nullptr;
    return car.Renderer->Model->GetComponent<Engine::Outline>();
}

void ShowGlimmer(const CarBehaviour& car, bool isOn) {
    auto* renderer = dynamic_cast<CarRenderer*>(car.Renderer);
    if (renderer && renderer->glimmerEffect) renderer->glimmerEffect->SetActive(isOn);
}

void ShowOutline(const CarBehaviour& car, bool isOn) {
    if (Engine::Outline* outline = ModelOutline(car)) outline->SetEnabled(isOn);
}

void Show(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

// Null when the board runs without level play, so callers test it and fall back to their own
// answer.
PuzzleCarHost* Play() {
    return PuzzleCarHost::Current();
}

PuzzleCarSignals& Tell() {
    return PuzzleCarSignals::Get();
}

Engine::Camera* MainCamera() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) Log::Error("PuzzleCarManager: no main camera to move");
    return camera;
}

// The camera tours of the rescue tutorial and the lost fire: a move to look at a point from
// below (offsetY) at the board's viewing distance.
void MoveCamera(const Vector3& target, float offsetY, Engine::Ease ease) {
    if (Engine::Camera* camera = MainCamera()) {
        // The move takes 2 seconds and this call does not wait for it. Callers wait 2.5 seconds,
        // which leaves the view resting on the target for half a second.
        Engine::Tweens::Move(camera->transform(), {target.x, target.y + offsetY, -8.0f}, 2.0f)
            .SetEase(ease);
    }
}

}  // namespace

// Sends a tap to the right action depending on whether a helicopter is waiting for a car.
// OnWaitForClickBehaviourInput is that state: while it is set, a car is handed over, other
// vehicles ignore the tap and a helicopter tap cancels.
void PuzzleCarManager::OnBehaviourClicked(ObjectCarBehaviour* behaviour) {
    if (!behaviour) return;
    HoldVehicles(false);  // a tap during the build sets things moving
    switch (behaviour->Type()) {
        case ObjectType::Car:
            if (OnWaitForClickBehaviourInput) {
                // The waiting helicopter takes this car; the car itself does not move.
                auto give = std::move(OnWaitForClickBehaviourInput);
                // Cleared explicitly, since a moved-from function has no guaranteed state, and
                // before the call, so the board is no longer waiting while the helicopter takes
                // the car.
                OnWaitForClickBehaviourInput = nullptr;
                give(behaviour);
                return;
            }
            StartMove(behaviour);
            return;
        case ObjectType::Bulldozer:
        case ObjectType::FireTruck:
        case ObjectType::Container:
            // While a helicopter waits these vehicles are neither taken nor driven, and the wait
            // goes on.
            if (!OnWaitForClickBehaviourInput) StartMove(behaviour);
            return;
        case ObjectType::Helicopter: {
            auto* helicopter = dynamic_cast<HelicopterBehaviour*>(behaviour);
            if (!helicopter) return;
            if (OnWaitForClickBehaviourInput) {
                OnWaitForClickBehaviourInput = nullptr;  // a second helicopter tap cancels
                helicopter->OnToggleActive(false);
                return;
            }
            // The callback holds a plain pointer, so the helicopter has to live as long as the
            // wait. OnDestroy drops the callback with the board.
            OnWaitForClickBehaviourInput = [helicopter](ObjectCarBehaviour* car) {
                helicopter->OnHeliWaitForBehaviourInput(car);
            };
            helicopter->OnToggleActive(true);
            return;
        }
        default:
            return;
    }
}

// Announces a move that costs something. With no moves left, unlimited moves or no level play, it
// neither locks the input nor sends the signal.
void PuzzleCarManager::OnBeginMove(ObjectCarBehaviour* behavour) {
    PuzzleCarHost* play = Play();
    if (!behavour || !play || play->MovesLeft() <= 0) return;  // unlimited (-1) spends nothing
    // A vehicle that will bounce back keeps the player waiting until its move ends.
    if (behavour->GetIsBlocked()) SetBlockInput(true);
    Tell().MoveBegan.Emit(*behavour);
}

void PuzzleCarManager::OnEndMove(ObjectCarBehaviour* behaviour, bool isSuccess) {
    // The lock is lifted whatever the outcome, since the blocked move that set it ends with
    // isSuccess false.
    SetBlockInput(false);
    auto* car = dynamic_cast<CarBehaviour*>(behaviour);
    if (isSuccess && car) {
        // A vehicle reported a second time is not added or logged again, which keeps the list at
        // one entry per vehicle. The signal below is still sent for each report.
        if (!IsFinished(car)) {
            ListCarsFinish.push_back(car);
            GameEvent event;
            event.event = "VehicleLeft";
            event.actor = car->gameObject().Name();
            GameEvents::Emit(std::move(event));
        }
        Tell().VehicleLeft.Emit(*car);
    }
    if (!IsCompletedMap()) return;
    PuzzleCarHost* play = Play();
    // The loss by fire is read from the board being played, because AnimLoseFire sets it there.
    // Without level play this board stands in for it.
    const PuzzleCarManager* current = play && play->CurrentBoard() ? play->CurrentBoard() : this;
    // Rescue maps end through the fire truck or the fire, not through the last leaver.
    if (current->IsLoseByFire || IsWinByRescueCar) return;
    Tell().MapEnded.Emit(true);
}

// Keeps a set of the finished vehicles, so a test does not search the list each time. It is
// rebuilt when the list's length or last entry has changed: going from [A, B] to [A, B, C] changes
// both. An exchange in the middle would go unnoticed, so the list should only be appended to or
// emptied.
bool PuzzleCarManager::IsFinished(const CarBehaviour* car) const {
    const CarBehaviour* last = ListCarsFinish.empty() ? nullptr : ListCarsFinish.back();
    if (finished_.size() != ListCarsFinish.size() || finishedLast_ != last) {
        finished_.clear();
        finished_.insert(ListCarsFinish.begin(), ListCarsFinish.end());
        finishedLast_ = last;
    }
    return finished_.count(car) != 0;
}

// ---- Pass tests ---------------------------------------------------------------------------------

bool PuzzleCarManager::IsCarCanPass(CarBehaviour* car) const {
    // A vehicle can leave when an anchor marked Last reports a clear path. Inactive anchors are
    // searched too, and a vehicle without such an anchor cannot pass.
    if (!car) return false;
    for (auto* anchor : car->gameObject().GetComponentsInChildren<CarAnchorBehaviour>(true)) {
        if (anchor->typeAnchor == AnchorBehaviour::TypeAnchor::Last && anchor->IsCarPassTilePath())
            return true;
    }
    return false;
}

CarBehaviour* PuzzleCarManager::FirstPassable(bool standingOnly) const {
    auto at = [this](int i) { return ListCars[static_cast<size_t>(i)]; };
    // A moving vehicle counts as gone for the tutorial's hand.
    auto gone = [&](int i) {
        CarBehaviour* car = at(i);
        // Null entries and vehicles that have left are passed over. With standingOnly a vehicle
        // already driving is passed over too, so the hand does not point at one the player has
        // just sent off.
        return !car || IsFinished(car) || (standingOnly && car->Movement && car->Movement->isMove);
    };
    int i = Board::FirstPassable(static_cast<int>(ListCars.size()), gone,
                                 [&](int v) { return IsCarCanPass(at(v)); });
    // A negative index means that no vehicle qualifies.
    return i < 0 ? nullptr : at(i);
}

// Moving vehicles still count here, so a board with one on its way out is not stuck. An empty
// vehicle list does count as stuck, as there is nothing to send.
bool PuzzleCarManager::IsCarStuck() const {
    return FirstPassable(false) == nullptr;
}

// Besides answering, this fills fireTruckBehavior, which CheckHandTutorialFireTruck reads right
// after. The loop therefore does not stop at the first truck that can pass.
bool PuzzleCarManager::IsFireTruckCanPass() {
    bool canPass = false;
    for (CarBehaviour* car : ListCars) {
        if (!car || car->Type() != ObjectType::FireTruck) continue;
        fireTruckBehavior = car;  // the last fire truck of the list stays
        canPass = IsCarCanPass(car) || canPass;
    }
    return canPass;
}

// ---- Hints ------------------------------------------------------------------------------------

void PuzzleCarManager::OnCheckPathTileCar() {
    // Collects every vehicle that could leave now, makes the others untappable and highlights the
    // first. With five vehicles of which two can leave, three lose their colliders, and both free
    // ones stay tappable though one is lit.
    for (CarBehaviour* car : ListCars) {
        if (!car || IsFinished(car) || !IsCarCanPass(car)) continue;
        Log::Info(car->gameObject().Name() + " can pass");
        ListCarsCanRun.push_back(car);
    }
    if (ListCarsCanRun.empty()) return;
    // Has to run while ListCarsCanRun is filled, since the vehicles in that list are the ones it
    // spares.
    OnOffClickableCarCantRunInHint(false);
    CarBehaviour* highlighted = ListCarsCanRun.front();
    ShowOutline(*highlighted, true);
    ShowGlimmer(*highlighted, true);
    // Emptied, so switching the colliders back on reaches every vehicle.
    ListCarsCanRun = {};
}

// Vehicles in ListCarsCanRun keep their colliders as they are. Outside a hint that list is empty
// and the switch reaches every vehicle that has a tap target.
void PuzzleCarManager::OnOffClickableCarCantRunInHint(bool isOn) {
    for (CarBehaviour* car : ListCars) {
        if (!car || !car->clickable) continue;
        if (std::find(ListCarsCanRun.begin(), ListCarsCanRun.end(), car) != ListCarsCanRun.end())
            continue;
        car->clickable->ToggleCollider(isOn);
    }
}

void PuzzleCarManager::OnOffOutlineAllCar(bool isOn) {
    for (CarBehaviour* car : ListCars) {
        if (!car || car->Type() != ObjectType::Car) continue;
        ShowOutline(*car, isOn);
        ShowGlimmer(*car, isOn);
    }
}

void PuzzleCarManager::OnOffGlimmerAllCar(bool isOn) {
    for (CarBehaviour* car : ListCars) {
        if (car && car->Type() == ObjectType::Car) ShowGlimmer(*car, isOn);
    }
}

void PuzzleCarManager::HintHelper() {
    CarBehaviour* car = FirstPassable(false);
    if (!car || !textBoxHint) return;
    // Negative z is towards the camera, which MoveCamera places at -8, so the box floats in front
    // of the model instead of inside it.
    textBoxHint->transform().SetPosition(ModelRoot(*car) + Vector3(0, 0, -1.2f));
    textBoxHint->SetActive(true);
}

void PuzzleCarManager::OnCompleteHintHelper() {
    Show(textBoxHint, false);
}

// ---- Tutorials and recommendations ------------------------------------------------------------

GameObject* PuzzleCarManager::CreateHand(const Vector3& position) {
    // Makes a hand from the scene's template object, or from the prefab when there is none. Either
    // way it belongs to the board and comes back hidden, so the caller decides when to show it.
    // The result can be null.
    GameObject* hand = nullptr;
    if (handTutorialObject) {
        hand = &scene().Instantiate(*handTutorialObject, &gameObject());  // hidden like it
    } else if (GameObject* made =
                   Engine::Prefabs::Instantiate(scene(), handTutorial, &gameObject())) {
        // A prefab may start active, so it is hidden here to match a copy of the template.
        made->SetActive(false);
        hand = made;
    }
    if (hand) hand->transform().SetPosition(position);
    return hand;
}

void PuzzleCarManager::ShowTutorialCar() {
    CarBehaviour* car = FirstPassable(true);
    curHandTutorial = CreateHand(car ? ModelRoot(*car) + Vector3(0, 0, -1) : Vector3{});
    // Without a vehicle to point at, the hand stays hidden and the tutorial panel is not asked
    // for.
    if (!car) return;
    if (isFirstCarTutorial) Tell().CarTutorialShown.Emit(true);
    Show(curHandTutorial, true);
}

void PuzzleCarManager::OnCompleteShowTutorialCar() {
    // The flag is dropped when the tutorial completes and not when it is shown, so the panel
    // opened for the first car is also closed. Later tutorials just show and hide the hand.
    if (isFirstCarTutorial) {
        Tell().CarTutorialShown.Emit(false);
        isFirstCarTutorial = false;
    }
    Show(curHandTutorial, false);
}

Engine::Routine PuzzleCarManager::ITutorialRescueCar() {
    // Opens the tour panel, visits the truck and then the house, closes the panel and asks for the
    // rescue timer to stop. With both stops the tour lasts 2.5 + 2.5 = 5 seconds.
    Tell().RescueTourShown.Emit(true);
    DecorateBehaviour* house = BurningHouseBehavior();
    CarBehaviour* truck = FireTruckBehaviour();
    // Without a house or a truck the tour skips that stop; the panel still opens.
    if (!house || !truck) Log::Error("Rescue tutorial: the map has no burning house or fire truck");
    if (truck) {
        MoveCamera(truck->transform().Position(), -2.0f, Engine::Ease::InOutCubic);
        co_await Engine::WaitForSeconds(2.5f);
    }
    if (house) {
        MoveCamera(house->transform().Position(), -4.0f, Engine::Ease::InSine);
        co_await Engine::WaitForSeconds(2.5f);
    }
    Tell().RescueTourShown.Emit(false);
    Tell().RescueTimerStopped.Emit();
}

void PuzzleCarManager::CheckHandTutorialFireTruck() {
    // The path test has to come first in this condition, because it is what sets
    // fireTruckBehavior.
    if (!IsFireTruckCanPass() || !fireTruckBehavior) return;
    if (fireTruckBehavior->Movement && fireTruckBehavior->Movement->isMove) return;
    curHandTutorial = CreateHand(ModelRoot(*fireTruckBehavior) + Vector3(0, 0, -1));
    Show(curHandTutorial, true);
}

void PuzzleCarManager::OnCompleteTutorialRescueCar() {
    Show(curHandTutorial, false);
}

void PuzzleCarManager::CheckRecommentHelicopter() {
    if (!IsCarStuck()) return;
    // With no helicopter on the board there is nothing to point at, so the offer is left to the
    // interface.
    if (Listhelicopters.empty()) {
        Tell().StuckOffered.Emit();
        return;
    }
    // Each hand shown goes into ListHandTutorial, through which OnCompleteRecommentHelicopter
    // hides them again.
    auto addHand = [this](const Vector3& position) {
        if (GameObject* hand = CreateHand(position)) {
            hand->SetActive(true);
            ListHandTutorial.push_back(hand);
        }
    };
    bool made = false;
    for (HelicopterBehaviour* helicopter : Listhelicopters) {
        // A helicopter that already has a target cannot take another vehicle, so it gets no hand.
        if (!helicopter || helicopter->Target) continue;
        addHand(ModelRoot(*helicopter) + Vector3(0, 0, -1));
        made = true;
    }
    // Pads are pointed at only when none of the helicopters was free. Without a road grid there
    // are no pads to search.
    if (made || !TileRoad) return;
    for (HeliSpaceController* pad :
         TileRoad->gameObject().GetComponentsInChildren<HeliSpaceController>(true)) {
        // Half a cell to the right and up moves the hand from the cell's corner to its middle: a
        // pad at (3, 2) gets its hand at (3.5, 2.5), one unit nearer the camera.
        if (pad->isCanReviveHeli) addHand(pad->transform().Position() + Vector3(0.5f, 0.5f, -1));
    }
}

void PuzzleCarManager::OnCompleteRecommentHelicopter() {
    for (GameObject* hand : ListHandTutorial)
        Show(hand, false);
}

void PuzzleCarManager::AddHelicopter(HelicopterBehaviour* helicopter) {
    // CollectActors filled the list during the build, so a helicopter that appears later has to be
    // added here for CheckRecommentHelicopter to consider it.
    if (helicopter && std::find(Listhelicopters.begin(), Listhelicopters.end(), helicopter) ==
                          Listhelicopters.end())
        Listhelicopters.push_back(helicopter);
}

// ---- Booster helicopter -------------------------------------------------------------------------

Engine::Routine PuzzleCarManager::OnSpawnHelicopter() {
    // Without a marker object the helicopter appears at the world origin.
    Vector3 at = posSpawnHelicopter ? posSpawnHelicopter->transform().Position() : Vector3{};
    GameObject* object = Spawn(actorTemplates[static_cast<int>(ObjectType::Helicopter)]);
    auto* helicopter = object ? object->GetComponent<HelicopterBehaviour>() : nullptr;
    if (!helicopter) {
        Log::Error("OnSpawnHelicopter: the helicopter template has no helicopter");
        co_return;
    }
    object->transform().SetPosition(at);
    // Set before the initialisation, so that step can already tell a booster helicopter from one
    // of the map's own.
    helicopter->isSpawnBySkill = true;
    co_await helicopter->IInit(this);
    // Placed a second time because the initialisation may lay the object out somewhere else. The
    // first placement lets it start from the right spot.
    object->transform().SetPosition(at);
    helicopter->OnClicked();  // on the player's behalf: it now waits for a car
}

// ---- Effects
// -------------------------------------------------------------------------------------

void PuzzleCarManager::SetHitEffect(float timehit, const Vector3& worldPosHit) {
    if (!hitParticle) return;
    hitFlash_ = StartCoroutine(IHitFlash(timehit, worldPosHit));
}

// The position is copied, as the routine outlives the call that handed over the reference.
Engine::Routine PuzzleCarManager::IHitFlash(float timehit, Vector3 worldPosHit) {
    GameObject& flash = hitParticle->gameObject();
    flash.transform().SetPosition(worldPosHit);
    // The flash is first placed in world space and then moved in its parent's space, so the 0.7 is
    // measured in the parent's units.
    Vector3 local = flash.transform().LocalPosition();
    local.z -= 0.7f;  // towards the camera, over the cars
    flash.transform().SetLocalPosition(local);
    flash.SetActive(true);
    co_await Engine::WaitForSeconds(timehit);
    flash.SetActive(false);
}

void PuzzleCarManager::PlayMoneyAndSliderEffect(const Vector3& pos, CarBehaviour* car) {
    if (!car) return;
    for (auto* anchor : car->gameObject().GetComponentsInChildren<CarAnchorBehaviour>(true)) {
        // The first anchor marked Last decides alone. If its path is blocked nothing is shown or
        // paid, and the same goes for a vehicle without such an anchor.
        if (anchor->typeAnchor != AnchorBehaviour::TypeAnchor::Last) continue;
        if (!anchor->IsCarPassTilePath()) return;
        car->isCompleteEffect = true;
        Tell().IdleHintReset.Emit();
        PlayEffect(pos, car);
        return;
    }
}

void PuzzleCarManager::PlayEffect(const Vector3& pos, CarBehaviour* car) {
    // Coins are gathered under their own list object when the scene has one, else under the board.
    GameObject* parent = moneyCloneList ? moneyCloneList : &gameObject();
    GameObject* coin = Engine::Prefabs::Instantiate(scene(), animMoney, parent);
    if (coin) {
        coin->transform().SetPosition(pos + Vector3(0, 0, -1.5f));
        coin->SetActive(true);
    }
    PuzzleCarHost* play = Play();
    const int payout = play ? play->PayoutMultiplier() : 0;
    // With no level play or no progress to pay into, the coin still appears but plays no clip, and
    // no coins are announced.
    if (payout == 0) return;
    auto* player = coin ? coin->GetComponentInChildren<Engine::AnimationPlayer>(true) : nullptr;
    if (payout == 3) {
        if (player) player->Play("Moneyx3_anim");
        // The host is not tested again here, because a payout other than 0 can only have come from
        // one. The reward is marked even when the coin has no animation to play.
        play->SetX3Reward(true);
    } else if (player) {
        player->Play("Money_anim");
    }
    if (car) Tell().CoinsEarned.Emit(*car);
}

void PuzzleCarManager::PlayAnimMinusTurn(const Vector3& pos) {
    if (GameObject* anim = Engine::Prefabs::Instantiate(scene(), animMinusTurn, &gameObject())) {
        // Half a unit nearer the camera than the coin of PlayEffect, which stands at -1.5, so this
        // one is drawn in front when both appear at the same spot.
        anim->transform().SetPosition(pos + Vector3(0, 0, -2.0f));
        anim->SetActive(true);
    }
}

Engine::Routine PuzzleCarManager::AnimLoseFire() {
    CarBehaviour* truck = FireTruckBehaviour();
    // The truck can no longer be tapped, so it cannot be sent off to the fire while the loss is
    // being shown.
    if (truck && truck->clickable) truck->clickable->ToggleCollider(false);
    PuzzleCarHost* play = Play();
    PuzzleCarManager* current = play && play->CurrentBoard() ? play->CurrentBoard() : this;
    // Set before the waits below: a vehicle that leaves during the camera move may complete the
    // map, and OnEndMove must then find the loss and not announce a win.
    current->IsLoseByFire = true;
    if (auto* analytics = Corvane::Services::AnalyticService::Instance()) {
        analytics->FailLevelByFire();
    }
    DecorateBehaviour* house = BurningHouseBehavior();
    if (!house) Log::Error("AnimLoseFire: the map has no burning house");
    if (house) {
        MoveCamera(house->transform().Position(), -4.0f, Engine::Ease::InOutCubic);
        // The loss is announced after 2.5 + 2.0 = 4.5 seconds: the camera move with its short
        // rest, then the explosion. Without a house it is announced at once.
        co_await Engine::WaitForSeconds(2.5f);
        if (auto* burning = DecorateRendererBurning::Of(*house)) {
            burning->SetState(DecorateRendererBurning::Exploded);
        }
        PlaySound(SoundName::ExploreHouse);
        co_await Engine::WaitForSeconds(2.0f);
    }
    Tell().MapEnded.Emit(false);
}

void PuzzleCarManager::OnHitPedestrian() {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance()) {
        analytics->LevelPerdestrianImpact();
    }
}

DecorateBehaviour* PuzzleCarManager::BurningHouseBehavior() const {
    if (!RootGameplay) return nullptr;
    // Searches the decorations on each call and returns the first one marked as burning, or null
    // when the map has none.
    for (auto* decorate : RootGameplay->GetComponentsInChildren<DecorateBehaviour>(true)) {
        if (decorate->isFire) return decorate;
    }
    return nullptr;
}

CarBehaviour* PuzzleCarManager::FireTruckBehaviour() const {
    return fireTruck_;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void PuzzleCarManager::OnDestroy() {
    // Dropped before the board is announced as gone, since it holds a pointer to a helicopter.
    OnWaitForClickBehaviourInput = nullptr;
    Tell().BoardGone.Emit(*this);
}

// After the board is cloned its pointers still lead to the original's objects, and each is
// exchanged here for its counterpart in the copy. A new pointer field to an object of the board
// needs a line here too, or the copy would act on the original.
void PuzzleCarManager::RemapReferences(const Engine::CloneMap& map) {
    TileBg = map.Remap(TileBg);
    TileRoad = map.Remap(TileRoad);
    TileEndRoad = map.Remap(TileEndRoad);
    RootGameplay = map.Remap(RootGameplay);
    auto remapAll = [&map](auto& list) {
        for (auto*& p : list)
            p = map.Remap(p);
    };
    remapAll(ListCars);
    // The set behind IsFinished needs no remapping: once the last entry of this list has changed,
    // the next test rebuilds it.
    remapAll(ListCarsFinish);
    remapAll(ListCarsCanRun);
    remapAll(ListPedestrians);
    remapAll(Listhelicopters);
    remapAll(ListObstacles);
    remapAll(ListTrafficLight);
    remapAll(ListPosFireFighting);
    remapAll(ListHandTutorial);
    fireTruck_ = map.Remap(fireTruck_);
    moneyCloneList = map.Remap(moneyCloneList);
    hitParticle = map.Remap(hitParticle);
    posSpawnHelicopter = map.Remap(posSpawnHelicopter);
    curHandTutorial = map.Remap(curHandTutorial);
    fireTruckBehavior = map.Remap(fireTruckBehavior);
    handTutorialObject = map.Remap(handTutorialObject);
    textBoxHint = map.Remap(textBoxHint);
    // The keys are cells and hold for the copy as well, so just the actors are exchanged.
    for (auto& [cell, actor] : CacheObjectParse)
        actor = map.Remap(actor);
}
