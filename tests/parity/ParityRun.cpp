// Playing one map in the scene and in the model side by side.
#include "parity/ParityRun.h"

#include <sstream>

#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/PosFireFighting/PosFireFightingBehavior.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"

namespace Parity {

namespace {

// Plays the same taps on a headless scene and on the board model and hands back one TapRecord from
// each for the caller to compare. Load must succeed first: it builds both sides and fills names_,
// which turns a model actor id into a scene object name. A tap's model outcome is worked out
// before the scene is touched; Play then taps the scene, steps it to rest, builds the scene's
// record from the events heard and applies the outcome to state_. Both sides share the clock
// frame_, which advances in Wait alone.
constexpr float kFrame = 1.0f / 60.0f;
// 1800 frames, 30 seconds of scene time at kFrame. It bounds the loop in Play, so a scene that
// never comes to rest still ends and yields a record.
constexpr int kRestLimitFrames = 60 * 30;

// Pairs ids[i] with list[i] by position, so model and scene must list a kind in the same order. A
// count mismatch sets error and leaves that kind's names empty; a match never clears an error set
// by an earlier call, so Load can test once after all the calls.
template <class T>
void Name(std::vector<std::string>& names, const std::vector<int>& ids, const std::vector<T*>& list,
          std::string& error) {
    if (ids.size() != list.size()) {
        error = "the scene has " + std::to_string(list.size()) + " of a kind, the model " +
                std::to_string(ids.size());
        return;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        names[static_cast<size_t>(ids[i])] = list[i]->gameObject().Name();
}

}  // namespace

// Each item is closed by a semicolon, so two vehicles A and B that left read as "left[A;B;] ", and
// an empty list as "left[] ".
std::string Describe(const TapRecord& r) {
    std::ostringstream out;
    auto list = [&out](const char* what, const std::vector<std::string>& items) {
        out << what << "[";
        for (const std::string& s : items)
            out << s << ";";
        out << "] ";
    };
    list("left", r.left);
    list("bumps", r.bumps);
    list("hits", r.hits);
    out << "moves " << r.moves << " rocks " << r.rocksCleared << " lights " << r.lightsCrossed
        << " lifts " << r.lifts << " at rest in frame " << r.rest;
    return out.str();
}

ParityRun::~ParityRun() {
    // Zero means Load never got as far as subscribing. The callback holds this object's address,
    // so it has to go before heard_ does.
    if (listener_) GameEvents::Unsubscribe(listener_);
}

bool ParityRun::Load(const std::string& mapText, std::string& error) {
    Board::BuildResult built = Board::BuildState(mapText, kMoves);
    if (!built.state) {
        error = "model: " + built.errors.front();
        return false;
    }
    state_ = std::move(*built.state);
    session_ = std::make_unique<BoardSession>();
    if (!session_->LoadText(mapText, "Parity", error)) return false;
    // The scene gets the same move budget the model was built with; otherwise SceneEnd and
    // ModelEnd would run out of moves at different taps.
    session_->Gameplay().CurrentMoves = kMoves;
    // Subscribing after LoadText keeps events raised while the map is built out of heard_.
    listener_ = GameEvents::Subscribe([this](const GameEvent& e) { heard_.push_back(e); });

    PuzzleCarManager& board = *session_->Board();
    const Board::Layout& layout = *state_.layout;
    names_.assign(layout.actors.size(), "");
    Name(names_, layout.vehicles, board.ListCars, error);
    Name(names_, layout.pedestrians, board.ListPedestrians, error);
    Name(names_, layout.helicopters, board.Listhelicopters, error);
    Name(names_, layout.rocks, board.ListObstacles, error);
    Name(names_, layout.lights, board.ListTrafficLight, error);
    Name(names_, layout.firePositions, board.ListPosFireFighting, error);
    if (!error.empty()) return false;
    // Equal counts do not prove equal order, so every id is checked by name. An actor whose kind
    // none of the calls above covers still has an empty name and is caught here too.
    for (int id = 0; id < static_cast<int>(layout.actors.size()); ++id) {
        if (names_[static_cast<size_t>(id)] != layout.Actor(id).name) {
            error = "actor " + layout.Actor(id).name + " is " + names_[static_cast<size_t>(id)] +
                    " in the scene";
            return false;
        }
    }
    return true;
}

// Every scene step goes through here, which keeps frame_ equal to the number of steps taken. Zero
// frames change nothing.
void ParityRun::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        session_->scene().Step(kFrame);
    frame_ += frames;
}

bool ParityRun::SceneIdle() const {
    for (CarBehaviour* car : session_->Board()->ListCars) {
        // Null entries and cars without a Movement count as idle. Pedestrians and helicopters are
        // not looked at, so the scene can be idle while they still move.
        if (car && car->Movement && car->Movement->isMove) return false;
    }
    return true;
}

TapRecord ParityRun::Record(const Board::TapOutcome& o) const {
    TapRecord r;
    auto name = [this](int id) { return names_[static_cast<size_t>(id)]; };
    const std::string mover = name(o.actor);
    if (o.result == Board::TapResult::Leaves || o.result == Board::TapResult::Rescues ||
        o.result == Board::TapResult::Lifted)
        r.left.push_back(mover);
    // The blocker's name is looked up for a bump alone, as the id indexes names_ directly and must
    // be valid there.
    if (o.result == Board::TapResult::Bumps) r.bumps.push_back(mover + ">" + name(o.blocker));
    if (o.result == Board::TapResult::HitsPedestrian) r.hits.push_back(mover);
    r.moves = o.movesSpent;
    r.rocksCleared = static_cast<int>(o.rocksCleared.size());
    r.lightsCrossed = static_cast<int>(o.redLights.size());
    r.lifts = o.result == Board::TapResult::Lifted ? 1 : 0;
    // A lift keeps rest at -1, as Play does for the scene's record; with a value on one side only,
    // the two records could never compare equal.
    if (!r.lifts) r.rest = o.endFrame;
    return r;
}

bool ParityRun::Heard(const char* event) const {
    for (const GameEvent& e : heard_) {
        if (e.event == event) return true;
    }
    return false;
}

std::pair<TapRecord, TapRecord> ParityRun::Play(const Board::TapOutcome& outcome,
                                                const std::function<void()>& tapScene) {
    // Drops the events of earlier taps, so that Heard and the counts below cover this tap only.
    heard_.clear();
    tapScene();
    // At rest: no vehicle moving for a few frames running (a bounce stands still a moment),
    // and a helicopter that was given a car has lifted it.
    bool lifting = outcome.result == Board::TapResult::Lifted;
    int still = 0;
    int restFrame = -1;
    // Example: idle at frame 100, moving again at 101, idle from 105 on. The move resets still and
    // restFrame, frame 105 sets restFrame, and the loop ends at 107 with still at 3, so the record
    // says 105. A lift also waits for its event, however long the cars have stood still.
    for (int i = 0; i < kRestLimitFrames && (still < 3 || (lifting && !Heard("HelicopterLift")));
         ++i) {
        Wait(1);
        still = SceneIdle() ? still + 1 : 0;
        if (still == 0) restFrame = -1;
        if (still == 1) restFrame = frame_;
    }
    TapRecord scene;
    // A helicopter flies on after the board is at rest; the model gives its flight instead.
    if (!lifting) scene.rest = restFrame;
    for (const GameEvent& e : heard_) {
        if (e.event == "VehicleLeft") scene.left.push_back(e.actor);
        // The mover is in e.name for a bump and a pedestrian hit, but in e.actor for a vehicle
        // that left. The mover>blocker form must match the one Record builds.
        if (e.event == "Bump") scene.bumps.push_back(e.name + ">" + e.actor);
        if (e.event == "PedestrianHit") scene.hits.push_back(e.name);
        if (e.event == "MoveSpent") ++scene.moves;
        if (e.event == "RockCleared") ++scene.rocksCleared;
        if (e.event == "LightCrossed") ++scene.lightsCrossed;
        if (e.event == "HelicopterLift") ++scene.lifts;
    }
    state_ = Board::Apply(state_, outcome);
    state_.frame = frame_;  // the scene's rest decides when the next tap comes
    return {scene, Record(outcome)};
}

std::pair<TapRecord, TapRecord> ParityRun::TapVehicle(int i, int wait) {
    Wait(wait);
    int id = state_.layout->vehicles[static_cast<size_t>(i)];
    // The model answers for the frame reached after the wait, the same frame in which the scene is
    // clicked. The index i serves both lists because Load checked their pairing.
    Board::TapOutcome outcome = Board::Tap(state_, id, frame_);
    CarBehaviour* car = session_->Board()->ListCars[static_cast<size_t>(i)];
    return Play(outcome, [car] { car->OnClicked(); });
}

std::pair<TapRecord, TapRecord> ParityRun::LiftVehicle(int helicopter, int i) {
    int heli = state_.layout->helicopters[static_cast<size_t>(helicopter)];
    int id = state_.layout->vehicles[static_cast<size_t>(i)];
    Board::TapOutcome outcome = Board::Lift(state_, heli, id, frame_);
    HelicopterBehaviour* h = session_->Board()->Listhelicopters[static_cast<size_t>(helicopter)];
    CarBehaviour* car = session_->Board()->ListCars[static_cast<size_t>(i)];
    return Play(outcome, [h, car] {
        // The helicopter has to be clicked before the car, and no frame is stepped between the two
        // clicks.
        h->OnClicked();
        car->OnClicked();
    });
}

std::string ParityRun::SceneEnd() const {
    const PuzzleCarManager& board = *session_->Board();
    GameplayManager& play = session_->Gameplay();
    // Winning is tested before losing, so a map completed with the last move counts as won
    // although no moves remain. ModelEnd asks in the same order.
    if (board.IsCompletedMap() || board.IsWinByRescueCar) return "won";
    for (PedestrianBehaviour* p : board.ListPedestrians) {
        if (p->isFinish) return "lost";
    }
    if (play.CurrentMoves == 0) return "lost";
    return "playing";
}

std::string ParityRun::ModelEnd() const {
    if (Board::IsWon(state_)) return "won";
    if (Board::IsLost(state_)) return "lost";
    return "playing";
}

}  // namespace Parity
