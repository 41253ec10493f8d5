// The automatic player: which vehicle to send and when, read from the board's own state.
#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/HeadlessSession.h"
#include "app/UIClick.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/UI/Button.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Board/BoardTiming.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"

namespace {

using ObjectType = ObjectCarBehaviour::ObjectType;
using TypeAnchor = AnchorBehaviour::TypeAnchor;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMoveLimitSeconds = 20.0f;
constexpr float kWaitLimitSeconds = 40.0f;  // longest wait for a clear crossing or a green light
constexpr float kEndLimitSeconds = 15.0f;   // the win sequence of a rescue map
constexpr float kFrontSpeed = 12.0f;        // cells per second of a vehicle driving forward
constexpr float kStartDelay = 0.1f;         // from the touch to the first cell of driving
// A pedestrian stands 2.5 s at each end of its walk and needs about 0.7 s to step off the
// end cell; what is left after margins is how long a crossing stays clear.
constexpr float kClearCrossingSeconds =
    Board::Timing::kTurnaroundWait + Board::Timing::kTurnaroundLastLag;
constexpr float kCrossingMargin = 0.3f;
constexpr float kLightMargin = 0.15f;
constexpr float kHelicopterFlightSeconds = 4.0f;

AnchorBehaviour* FrontAnchor(const ObjectCarBehaviour& actor) {
    if (!actor.Movement) return nullptr;
    for (AnchorBehaviour* anchor : actor.Movement->ListAnchors) {
        if (anchor && anchor->typeAnchor == TypeAnchor::Last) return anchor;
    }
    return nullptr;
}

// The road tiles of a pedestrian's walk.
std::vector<const TileBehaviour*> WalkTiles(const PedestrianBehaviour& pedestrian) {
    std::vector<const TileBehaviour*> tiles;
    if (!pedestrian.Movement) return tiles;
    for (AnchorBehaviour* anchor : pedestrian.Movement->ListAnchors) {
        for (const TilePath& entry : anchor->ListTilePath) {
            if (entry.Tile) tiles.push_back(entry.Tile);
        }
    }
    return tiles;
}

// Every anchor of the pedestrian stands on a cell of its walk without road.
bool StandsOffRoad(const PedestrianBehaviour& pedestrian) {
    if (!pedestrian.Movement) return false;
    for (AnchorBehaviour* anchor : pedestrian.Movement->ListAnchors) {
        if (anchor->ListTilePath.empty()) return false;
        int last = static_cast<int>(anchor->ListTilePath.size()) - 1;
        int index = std::clamp(anchor->IndexTilePath, 0, last);
        if (anchor->ListTilePath[static_cast<size_t>(index)].Tile) return false;
    }
    return true;
}

bool LightIsRed(const TrafficLightBehaviour& light) {
    AnchorBehaviour* anchor = light.Movement && !light.Movement->ListAnchors.empty()
                                  ? light.Movement->ListAnchors[0]
                                  : nullptr;
    return anchor && anchor->IndexTilePath % 2 == 1;
}

// The light's phase t seconds from now: it switches after TimerSetupMove, then every period.
bool LightRedAfter(const TrafficLightBehaviour& light, float t) {
    bool red = LightIsRed(light);
    if (t < light.TimerSetupMove) return red;
    int switches =
        1 + static_cast<int>(std::floor((t - light.TimerSetupMove) / Board::Timing::kLightPeriod));
    return (switches % 2 == 1) ? !red : red;
}

bool IsRescue(PuzzleCarManager& board) {
    return board.FireTruckBehaviour() && !board.ListPosFireFighting.empty();
}

// Vehicles standing on a tile, other than the mover, that would stop it.
void Blockers(const CarBehaviour& mover, const TileBehaviour& tile,
              std::vector<ObjectCarBehaviour*>& found) {
    for (ObjectCarBehaviour* other : tile.CarsOcuppy) {
        if (other && other != &mover &&
            AnchorBehaviour::RuleFor(mover, *other) == AnchorBehaviour::KindRule::Block) {
            found.push_back(other);
        }
    }
}

// Occupants that stand in the way of a vehicle's route, in route order.
std::vector<ObjectCarBehaviour*> InTheWay(const CarBehaviour& vehicle) {
    std::vector<ObjectCarBehaviour*> found;
    AnchorBehaviour* front = FrontAnchor(vehicle);
    if (!front) return found;
    for (const TilePath& entry : front->ListTilePath) {
        if (entry.Tile) Blockers(vehicle, *entry.Tile, found);
    }
    return found;
}

bool RouteHoldsRock(const CarBehaviour& bulldozer) {
    AnchorBehaviour* front = FrontAnchor(bulldozer);
    if (!front) return false;
    for (const TilePath& entry : front->ListTilePath) {
        if (!entry.Tile) continue;
        for (ObjectCarBehaviour* other : entry.Tile->CarsOcuppy) {
            if (other && other->Type() == ObjectType::Obstacle && !other->isFinish) return true;
        }
    }
    return false;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(HeadlessSession& session)
    : session_(session), gameplay_(session.Gameplay()) {
    listener_ = GameEvents::Subscribe([this](const GameEvent& event) {
        if (event.event == "PedestrianHit") ++hits_;
        if (event.event == "HelicopterLift") ++lifts_;
        if (event.event == "RockCleared") ++rocks_;
    });
}

AutoplayPlayer::~AutoplayPlayer() {
    GameEvents::Unsubscribe(listener_);
}

float AutoplayPlayer::ArrivalSeconds(int k) {
    return kStartDelay + static_cast<float>(k) / kFrontSpeed;
}

double AutoplayPlayer::Now() const {
    return session_.scene().Clock().gameTime;
}

bool AutoplayPlayer::Won() const {
    PuzzleCarManager* board = session_.Board();
    return board && (board->IsWinByRescueCar || board->IsCompletedMap());
}

bool AutoplayPlayer::MapOver() const {
    return gameplay_.Status != GameStatus::Play || Won();
}

void AutoplayPlayer::Watch() {
    PuzzleCarManager* board = session_.Board();
    if (!board) return;
    for (const PedestrianBehaviour* pedestrian : board->ListPedestrians) {
        if (!pedestrian || !pedestrian->Movement) continue;
        PedestrianWatch& watch = pedestrians_[pedestrian];
        bool walking = pedestrian->Movement->isMove && !pedestrian->isFinish;
        if (watch.walking && !walking) watch.pausedSince = Now();
        if (walking) watch.seenWalking = true;
        watch.walking = walking;
    }
}

void AutoplayPlayer::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_.platform().RunFrames(1);
        Watch();
    }
}

bool AutoplayPlayer::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
        if (done()) return true;
        Step(1);
    }
    return done();
}

MapOutcome AutoplayPlayer::PlayMap(int maxTaps) {
    MapOutcome outcome;
    if (!session_.Board()) {
        outcome.error = "no board to play";
        return outcome;
    }
    pedestrians_.clear();
    const int hitsAtStart = hits_, liftsAtStart = lifts_, rocksAtStart = rocks_;
    const double start = Now();
    const int movesAtStart = gameplay_.CurrentMoves;
    float waited = 0.0f;
    Watch();
    int dismissed = 0;
    // A rescue tutorial tours the map first and ends on its card; a player waits for it.
    const LevelMapConfig* config = CurrentMapConfig();
    if (config && config->isTutorialRescueCar && GameplayUIManager::HasInstance()) {
        Engine::GameObject* card = GameplayUIManager::Instance()->RootUITutorialRescueCar;
        if (card) StepUntil([card] { return card->ActiveInHierarchy(); }, kTutorialLimitSeconds);
    }
    while (!MapOver() && outcome.taps < maxTaps) {
        // A panel over the board takes the touches until a player closes it.
        if (dismissed < kMaxDismissals && DismissPanel()) {
            ++dismissed;
            continue;
        }
        if (!session_.Board()) {
            outcome.error = "the board went away during play";
            return outcome;
        }
        if (hits_ > hitsAtStart) {
            outcome.error = "a pedestrian was hit";
            break;
        }
        Choice choice = Choose();
        if (choice.wait) {
            if (waited > kWaitLimitSeconds) {
                outcome.error = "waited too long for a clear road";
                break;
            }
            Step(1);
            waited += kFrame;
            outcome.waitedSeconds += kFrame;
            continue;
        }
        waited = 0.0f;
        if (choice.vehicle) {
            TapVehicle(*choice.vehicle, outcome);
        } else if (choice.helicopter && choice.carried) {
            LiftWithHelicopter(*choice.helicopter, *choice.carried, outcome);
            if (!outcome.error.empty()) break;
        } else {
            outcome.error = "stuck with " +
                            std::to_string(session_.Board()->GetCarInMap() -
                                           session_.Board()->CarFinishCount()) +
                            " vehicles left";
            break;
        }
    }
    // A rescue map ends after the truck's spray; a normal one at once.
    if (Won()) StepUntil([this] { return gameplay_.Status != GameStatus::Play; }, kEndLimitSeconds);
    // Without the end sequence (a bare board) the map counts as won once it is cleared.
    const bool ended = gameplay_.Status == GameStatus::End;
    outcome.won = Won() && hits_ == hitsAtStart && (!ended || gameplay_.ResultGameplay);
    outcome.moves = movesAtStart - gameplay_.CurrentMoves;
    outcome.pedestrianHits = hits_ - hitsAtStart;
    outcome.helicopterLifts = lifts_ - liftsAtStart;
    outcome.rocksCleared = rocks_ - rocksAtStart;
    for (const ObstacleBehaviour* rock : session_.Board()->ListObstacles)
        outcome.rocksLeft += rock && !rock->isFinish ? 1 : 0;
    outcome.seconds = static_cast<float>(Now() - start);
    if (!outcome.won && outcome.error.empty()) outcome.error = "the map was lost";
    return outcome;
}

std::vector<CarBehaviour*> AutoplayPlayer::Candidates(PuzzleCarManager& board) {
    std::vector<CarBehaviour*> passable;
    for (CarBehaviour* car : board.ListCars) {
        if (car && !board.IsFinished(car) && !car->isFinish && board.IsCarCanPass(car))
            passable.push_back(car);
    }
    auto rank = [&board](CarBehaviour* car) {
        if (IsRescue(board)) {
            CarBehaviour* truck = board.FireTruckBehaviour();
            if (car == truck) return 0;
            std::vector<ObjectCarBehaviour*> way = InTheWay(*truck);
            if (std::find(way.begin(), way.end(), car) != way.end()) return 1;
            return 3;
        }
        if (car->Type() == ObjectType::Bulldozer && RouteHoldsRock(*car)) return 2;
        return 3;
    };
    std::stable_sort(passable.begin(), passable.end(),
                     [&rank](CarBehaviour* a, CarBehaviour* b) { return rank(a) < rank(b); });
    return passable;
}

AutoplayPlayer::Choice AutoplayPlayer::Choose() {
    PuzzleCarManager& board = *session_.Board();
    Choice choice;
    std::vector<CarBehaviour*> candidates = Candidates(board);
    const bool rescue = IsRescue(board);
    CarBehaviour* finedButSafe = nullptr;
    bool anyWaiting = false;
    for (CarBehaviour* car : candidates) {
        if (!CrossingIsClear(*car)) {
            anyWaiting = true;
            continue;
        }
        // On a rescue map the clock runs, and a fire truck over a red light wins anyway.
        if (rescue || !MeetsRedLight(*car, 0.0f)) {
            choice.vehicle = car;
            return choice;
        }
        if (!finedButSafe) finedButSafe = car;
    }
    if (finedButSafe) {
        // Wait for green when the light turns within a period; otherwise pay the fine.
        for (float delay = kFrame; delay < Board::Timing::kLightPeriod; delay += kFrame) {
            if (!MeetsRedLight(*finedButSafe, delay)) {
                choice.wait = true;
                return choice;
            }
        }
        choice.vehicle = finedButSafe;
        return choice;
    }
    if (anyWaiting) {
        choice.wait = true;
        return choice;
    }
    if (HelicopterBehaviour* helicopter = FreeHelicopter(board)) {
        if (CarBehaviour* car = BestCarToLift(board)) {
            choice.helicopter = helicopter;
            choice.carried = car;
        }
    }
    return choice;
}

int AutoplayPlayer::LastCrossing(const CarBehaviour& vehicle,
                                 const PedestrianBehaviour& pedestrian) {
    AnchorBehaviour* front = FrontAnchor(vehicle);
    if (!front) return -1;
    std::vector<const TileBehaviour*> walk = WalkTiles(pedestrian);
    int last = -1;
    for (size_t k = 0; k < front->ListTilePath.size(); ++k) {
        const TileBehaviour* tile = front->ListTilePath[k].Tile;
        if (tile && std::find(walk.begin(), walk.end(), tile) != walk.end())
            last = static_cast<int>(k);
    }
    return last;
}

bool AutoplayPlayer::CrossingIsClear(CarBehaviour& vehicle) const {
    PuzzleCarManager& board = *session_.Board();
    for (const PedestrianBehaviour* pedestrian : board.ListPedestrians) {
        if (!pedestrian || pedestrian->isFinish) continue;
        int lastCrossing = LastCrossing(vehicle, *pedestrian);
        if (lastCrossing < 0) continue;
        // Clear only while the pedestrian stands at an end of its walk off the road, early
        // enough in that pause for the vehicle's front to be past the crossing in time.
        auto it = pedestrians_.find(pedestrian);
        if (it == pedestrians_.end()) return false;
        const PedestrianWatch& watch = it->second;
        if (watch.walking || !watch.seenWalking || watch.pausedSince < 0) return false;
        if (!StandsOffRoad(*pedestrian)) return false;
        double pausedFor = Now() - watch.pausedSince;
        double pastCrossing = ArrivalSeconds(lastCrossing + 1) + kCrossingMargin;
        if (pausedFor + pastCrossing > kClearCrossingSeconds) return false;
    }
    return true;
}

std::vector<std::pair<int, const TrafficLightBehaviour*>> AutoplayPlayer::LightsOnRoute(
    const CarBehaviour& vehicle) const {
    std::vector<std::pair<int, const TrafficLightBehaviour*>> found;
    AnchorBehaviour* front = FrontAnchor(vehicle);
    if (!front) return found;
    for (size_t k = 0; k < front->ListTilePath.size(); ++k) {
        const TileBehaviour* tile = front->ListTilePath[k].Tile;
        if (!tile) continue;
        for (const TrafficLightBehaviour* light : session_.Board()->ListTrafficLight) {
            if (!light || light->isFinish || !light->Movement ||
                light->Movement->ListAnchors.empty())
                continue;
            const AnchorBehaviour* anchor = light->Movement->ListAnchors[0];
            if (!anchor->ListTilePath.empty() && anchor->ListTilePath[0].Tile == tile)
                found.push_back({static_cast<int>(k), light});
        }
    }
    return found;
}

bool AutoplayPlayer::MeetsRedLight(CarBehaviour& vehicle, float delay) const {
    for (auto [k, light] : LightsOnRoute(vehicle)) {
        float enter = delay + ArrivalSeconds(k) - kLightMargin;
        float leave = delay + ArrivalSeconds(k + 1) + kLightMargin;
        for (float t = std::max(enter, 0.0f); t <= leave; t += kFrame) {
            if (LightRedAfter(*light, t)) return true;
        }
    }
    return false;
}

HelicopterBehaviour* AutoplayPlayer::FreeHelicopter(PuzzleCarManager& board) const {
    for (HelicopterBehaviour* helicopter : board.Listhelicopters) {
        if (!helicopter || helicopter->isFinish || helicopter->Target || !helicopter->IsInit)
            continue;
        if (!helicopter->clickable || !helicopter->clickable->_collider ||
            !helicopter->clickable->_collider->Enabled())
            continue;
        if (helicopter->transform().LocalScale().x < 0.5f) continue;  // not grown back yet
        return helicopter;
    }
    return nullptr;
}

// The car that stands in the way of the most vehicles; any car when none does.
CarBehaviour* AutoplayPlayer::BestCarToLift(PuzzleCarManager& board) const {
    CarBehaviour* best = nullptr;
    int bestCount = -1;
    for (CarBehaviour* car : board.ListCars) {
        if (!car || car->Type() != ObjectType::Car || board.IsFinished(car)) continue;
        int count = 0;
        for (CarBehaviour* other : board.ListCars) {
            if (!other || other == car || board.IsFinished(other)) continue;
            std::vector<ObjectCarBehaviour*> way = InTheWay(*other);
            if (!way.empty() && way.front() == car) ++count;
        }
        if (count > bestCount) {
            best = car;
            bestCount = count;
        }
    }
    return best;
}

void AutoplayPlayer::TapVehicle(ObjectCarBehaviour& vehicle, MapOutcome& outcome) {
    PuzzleCarManager& board = *session_.Board();
    auto* car = dynamic_cast<CarBehaviour*>(&vehicle);
    if (car) {
        bool crosses = false;
        for (const PedestrianBehaviour* pedestrian : board.ListPedestrians)
            crosses = crosses || (pedestrian && LastCrossing(*car, *pedestrian) >= 0);
        outcome.crossings += crosses ? 1 : 0;
        outcome.lightsOnTheWay += LightsOnRoute(*car).empty() ? 0 : 1;
    }
    if (onBeforeTap) onBeforeTap(vehicle);
    Touch(vehicle);
    ++outcome.taps;
    auto* router = ClickableGameObject::Instance();
    const int hitsBefore = hits_;
    StepUntil(
        [&] {
            if (MapOver() || (car && board.IsFinished(car)) || hits_ > hitsBefore) return true;
            bool moving = vehicle.Movement && vehicle.Movement->isMove;
            return !moving && !(router && router->IsBlockInput);
        },
        kMoveLimitSeconds);
    Step(2);
}

void AutoplayPlayer::LiftWithHelicopter(HelicopterBehaviour& helicopter, CarBehaviour& car,
                                        MapOutcome& outcome) {
    PuzzleCarManager& board = *session_.Board();
    Touch(helicopter);
    ++outcome.taps;
    Step(10);
    if (!board.OnWaitForClickBehaviourInput) {
        outcome.error = "the helicopter did not take off";
        return;
    }
    Touch(car);
    ++outcome.taps;
    StepUntil([&] { return board.IsFinished(&car) || MapOver(); }, kMoveLimitSeconds);
    // Let the flight clear the board before the next look.
    StepUntil([this] { return gameplay_.Status != GameStatus::Play; }, kHelicopterFlightSeconds);
}

// A real touch through the touch router, at a point of the actor that the ray reaches before
// any neighbour (seen at a slant, a car's top can hide part of the next one).
const LevelMapConfig* AutoplayPlayer::CurrentMapConfig() const {
    const int map = gameplay_.SubLevelGameplay;
    if (map < 0 || map >= static_cast<int>(gameplay_.listMapData.size())) return nullptr;
    return &gameplay_.listMapData[static_cast<size_t>(map)];
}

bool AutoplayPlayer::DismissPanel() {
    if (!GameplayUIManager::HasInstance()) return false;
    GameplayUIManager& ui = *GameplayUIManager::Instance();
    // The booster tutorial covers the board; the rescue card covers its lower part and is
    // closed on the rescue map it explains (its close starts the rescue timer).
    const LevelMapConfig* config = CurrentMapConfig();
    const bool rescue = config && config->IsRescueCar;
    for (Engine::GameObject* panel :
         {ui.RootUITutorialBooster, rescue ? ui.RootUITutorialRescueCar : nullptr}) {
        if (!panel || !panel->ActiveInHierarchy()) continue;
        // The close button comes last: a booster tutorial shows a copy of the booster's
        // button above it, which is not the way out.
        std::vector<Engine::Button*> buttons = panel->GetComponentsInChildren<Engine::Button>();
        Engine::Button* close = buttons.empty() ? nullptr : buttons.back();
        std::optional<Engine::Vector2> centre =
            close ? UIClick::Centre(close->gameObject()) : std::nullopt;
        if (!centre) continue;
        UIClick::TapAt(session_, *centre);
        // Closing the rescue card flies the camera back from the tour; taps aimed before it
        // has landed would find the interface's buttons instead of the vehicles.
        if (panel == ui.RootUITutorialRescueCar)
            Step(static_cast<int>(GameplayUIManager::kCameraBackSeconds / kFrame) + 2);
        return true;
    }
    return false;
}

void AutoplayPlayer::Touch(ObjectCarBehaviour& actor) {
    Engine::Camera* camera = gameplay_.Camera;
    if (!camera) return;
    std::vector<Engine::Vector3> aims;
    if (actor.clickable && actor.clickable->_collider)
        aims.push_back(actor.clickable->_collider->WorldCenter());
    if (actor.Renderer && actor.Renderer->Root)
        aims.push_back(actor.Renderer->Root->transform().Position());
    if (actor.Movement) {
        for (AnchorBehaviour* anchor : actor.Movement->ListAnchors)
            aims.push_back(anchor->transform().Position());
    }
    Engine::Vector3 chosen = aims.empty() ? actor.transform().Position() : aims.front();
    for (const Engine::Vector3& aim : aims) {
        Engine::Vector3 screen = camera->WorldToScreenPoint(aim);
        Engine::RaycastHit hit;
        Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector2(screen.x, screen.y));
        if (!Engine::Physics::Raycast(ray, hit) || !hit.gameObject()) continue;
        auto* target = hit.gameObject()->GetComponent<TargetClickable>();
        if (target && target->Behaviour == &actor) {
            chosen = aim;
            break;
        }
    }
    Engine::Vector3 screen = camera->WorldToScreenPoint(chosen);
    session_.platform().Tap({screen.x, screen.y});
    Step(2);
}
