// The automatic player: the solver plans the map on the board model once, and every tap of the
// plan waits until the model says it is safe at the scene's board frame (a clear crossing, a
// green light); when the scene goes another way than the model foresaw, it plans again.
#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/HeadlessSession.h"
#include "app/UIClick.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/UI/Button.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Board/BoardRules.h"
#include "game/Board/BoardTiming.h"
#include "game/Board/SolverBoard.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"

namespace {

constexpr float kFrame = Board::Timing::kFrame;
constexpr float kMoveLimitSeconds = 20.0f;
constexpr float kWaitLimitSeconds = 40.0f;  // longest wait for a planned tap to be safe
constexpr float kEndLimitSeconds = 15.0f;   // the win sequence of a rescue map
// A touch reaches the board a frame or two after it is made: a tap is sent only when it is
// safe for every start in this many frames.
constexpr int kTouchLagFrames = 3;
constexpr int kPlanNodeLimit = 50000;

}  // namespace

struct AutoplayPlayer::MapModel {
    Board::State start;
    std::unique_ptr<Board::SolverBoard> facts;
    std::vector<ObjectCarBehaviour*> actors;  // the scene actor of each model actor, or null
    double builtTime = 0.0;  // the game time of board frame 0 (a paused clock holds the board)
    std::vector<Board::SolveStep> plan;
    size_t next = 0;
    std::optional<Board::State> expected;  // where the last step should leave the board
    int waited = 0;                        // frames the next step has waited
    int safeFrame = -1;                    // the next step's first safe board frame, if known

    int IdOf(const ObjectCarBehaviour* actor) const {
        auto it = std::find(actors.begin(), actors.end(), actor);
        return it == actors.end() ? -1 : static_cast<int>(it - actors.begin());
    }
};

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

void AutoplayPlayer::Step(int frames) {
    session_.platform().RunFrames(frames);
}

bool AutoplayPlayer::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
        if (done()) return true;
        Step(1);
    }
    return done();
}

namespace {

// Model actors and scene actors come in the same list order, kind by kind.
template <class T>
void Pair(std::vector<ObjectCarBehaviour*>& actors, const std::vector<int>& ids,
          const std::vector<T*>& list) {
    for (size_t i = 0; i < ids.size() && i < list.size(); ++i)
        actors[static_cast<size_t>(ids[i])] = list[i];
}

}  // namespace

bool AutoplayPlayer::LoadModel(std::string& error) {
    PuzzleCarManager& board = *session_.Board();
    // A session that read the map itself hands the board its parsed records, not the text.
    Board::BuildResult built = board.MapOverride
                                   ? Board::BuildState(*board.MapOverride, gameplay_.CurrentMoves)
                                   : Board::BuildState(board.ReadMapText(), gameplay_.CurrentMoves);
    if (!built.state) {
        error = "the board model cannot read the map: " +
                (built.errors.empty() ? std::string("no map text") : built.errors.front());
        return false;
    }
    model_ = std::make_unique<MapModel>();
    model_->start = std::move(*built.state);
    const Board::Layout& layout = *model_->start.layout;
    model_->facts = std::make_unique<Board::SolverBoard>(layout);
    model_->builtTime = board.builtTime;
    model_->actors.assign(layout.actors.size(), nullptr);
    Pair(model_->actors, layout.vehicles, board.ListCars);
    Pair(model_->actors, layout.pedestrians, board.ListPedestrians);
    Pair(model_->actors, layout.helicopters, board.Listhelicopters);
    Pair(model_->actors, layout.rocks, board.ListObstacles);
    for (size_t i = 0; i < layout.vehicles.size(); ++i) {
        const ObjectCarBehaviour* actor = model_->actors[static_cast<size_t>(layout.vehicles[i])];
        if (!actor || actor->gameObject().Name() != layout.Actor(layout.vehicles[i]).name) {
            error = "the board model and the scene disagree about " +
                    layout.Actor(layout.vehicles[i]).name;
            return false;
        }
    }
    return true;
}

Board::State AutoplayPlayer::Sync() const {
    PuzzleCarManager& board = *session_.Board();
    Board::State s = model_->start;
    for (size_t id = 0; id < model_->actors.size(); ++id) {
        const ObjectCarBehaviour* actor = model_->actors[id];
        if (!actor) continue;
        bool gone = actor->isFinish;
        if (auto* car = dynamic_cast<const CarBehaviour*>(actor))
            gone = gone || board.IsFinished(car);
        s.gone[id] = gone ? 1 : 0;
    }
    s.movesLeft = gameplay_.CurrentMoves;
    s.frame = static_cast<int>(
        std::lround((session_.scene().Clock().gameTime - model_->builtTime) / kFrame));
    return s;
}

void AutoplayPlayer::Replan(const Board::State& state) {
    Board::SolveOptions options;
    options.nodeLimit = kPlanNodeLimit;
    model_->plan = Board::Solve(state, options).plan;
    model_->next = 0;
    model_->waited = 0;
    model_->safeFrame = -1;
    model_->expected.reset();
}

HelicopterBehaviour* AutoplayPlayer::ReadyHelicopter(int id) const {
    auto* helicopter =
        id >= 0 ? dynamic_cast<HelicopterBehaviour*>(model_->actors[static_cast<size_t>(id)])
                : nullptr;
    if (!helicopter || helicopter->isFinish || helicopter->Target || !helicopter->IsInit)
        return nullptr;
    // Tappable once its collider is on and it has grown back to size.
    if (!helicopter->clickable || !helicopter->clickable->_collider ||
        !helicopter->clickable->_collider->Enabled())
        return nullptr;
    if (helicopter->transform().LocalScale().x < 0.5f) return nullptr;
    return helicopter;
}

namespace {

// The planned tap is as good now: it leaves or does the planned bulldozing, runs no one over
// and crosses no more red lights than the plan allowed.
bool AsPlanned(const Board::TapOutcome& o, const Board::SolveStep& step) {
    if (o.result == Board::TapResult::HitsPedestrian || o.result == Board::TapResult::Ignored)
        return false;
    if (static_cast<int>(o.redLights.size()) > step.redLights) return false;
    return o.result != Board::TapResult::Bumps || !o.rocksCleared.empty();
}

}  // namespace

int AutoplayPlayer::SafeFrame(const Board::State& state, const Board::SolveStep& step) const {
    // Windows of kTouchLagFrames + 1 starts, each probed from its end: a start that fails rules
    // out every window holding it.
    const int limit = state.frame + static_cast<int>(kWaitLimitSeconds / kFrame);
    int start = state.frame;
    while (start <= limit) {
        int failed = -1;
        for (int f = start + kTouchLagFrames; f >= start && failed < 0; --f) {
            if (!AsPlanned(Board::Tap(state, step.actor, f), step)) failed = f;
        }
        if (failed < 0) return start;
        start = failed + 1;
    }
    return -1;
}

AutoplayPlayer::Choice AutoplayPlayer::Next(const Board::State& state,
                                            const Board::SolveStep& step) {
    Choice choice;
    if (step.kind == Board::SolveStep::Kind::Tap) {
        // A vehicle whose way meets no clock goes as planned whenever it is sent; one that
        // meets lights or walks waits for a safe frame.
        if (model_->facts->Timed(step.actor)) {
            if (model_->safeFrame < 0) model_->safeFrame = SafeFrame(state, step);
            if (model_->safeFrame < 0 || state.frame < model_->safeFrame) {
                choice.wait = true;
                return choice;
            }
        }
        choice.vehicle = model_->actors[static_cast<size_t>(step.actor)];
        // Safe means as planned: it leaves with the rocks on its way, or bulldozes and bumps.
        Board::State next = state;
        if (model_->facts->Passes(state, step.actor))
            next.gone[static_cast<size_t>(step.actor)] = 1;
        for (int rock : model_->facts->RocksOnRoute(state, step.actor))
            next.gone[static_cast<size_t>(rock)] = 1;
        model_->expected = std::move(next);
        return choice;
    }
    choice.carried = dynamic_cast<CarBehaviour*>(model_->actors[static_cast<size_t>(step.actor)]);
    choice.helicopter = ReadyHelicopter(step.helicopter);
    if (!choice.helicopter) {
        choice.wait = true;  // not back to size yet
        return choice;
    }
    model_->expected =
        Board::Apply(state, Board::Lift(state, step.helicopter, step.actor, state.frame));
    return choice;
}

AutoplayPlayer::Choice AutoplayPlayer::Choose() {
    const Board::State state = Sync();
    // The scene went another way than foreseen (or nothing is planned yet): plan again.
    if (!model_->expected || model_->expected->gone != state.gone) {
        if (model_->expected || model_->plan.empty()) Replan(state);
    }
    Choice choice;
    if (model_->next >= model_->plan.size()) {
        choice.error = "no plan wins from here";
        return choice;
    }
    choice = Next(state, model_->plan[model_->next]);
    if (choice.wait) {
        if (++model_->waited * kFrame > kWaitLimitSeconds) {
            choice.wait = false;
            choice.error = "waited too long for a safe tap";
        }
        return choice;
    }
    ++model_->next;
    model_->waited = 0;
    model_->safeFrame = -1;
    return choice;
}

MapOutcome AutoplayPlayer::PlayMap(int maxTaps) {
    MapOutcome outcome;
    if (!session_.Board()) {
        outcome.error = "no board to play";
        return outcome;
    }
    if (!LoadModel(outcome.error)) return outcome;
    const int hitsAtStart = hits_, liftsAtStart = lifts_, rocksAtStart = rocks_;
    const double start = Now();
    const int movesAtStart = gameplay_.CurrentMoves;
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
            Step(1);
            outcome.waitedSeconds += kFrame;
        } else if (choice.vehicle) {
            TapVehicle(*choice.vehicle, outcome);
        } else if (choice.helicopter && choice.carried) {
            LiftWithHelicopter(*choice.helicopter, *choice.carried, outcome);
            if (!outcome.error.empty()) break;
        } else {
            const PuzzleCarManager& board = *session_.Board();
            outcome.error = choice.error + " (" +
                            std::to_string(board.GetCarInMap() - board.CarFinishCount()) +
                            " vehicles left)";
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

void AutoplayPlayer::TapVehicle(ObjectCarBehaviour& vehicle, MapOutcome& outcome) {
    PuzzleCarManager& board = *session_.Board();
    auto* car = dynamic_cast<CarBehaviour*>(&vehicle);
    const int id = model_->IdOf(&vehicle);
    if (id >= 0) {
        outcome.crossings += model_->facts->CrossesWalk(id) ? 1 : 0;
        outcome.lightsOnTheWay += model_->facts->MeetsLight(id) ? 1 : 0;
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
    StepUntil([this] { return gameplay_.Status != GameStatus::Play; },
              Board::Timing::kHelicopterFlight);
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
