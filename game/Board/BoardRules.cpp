// The rules over a board state. A tap is replayed frame by frame with the scene's arithmetic:
// the blocker scan when the vehicle starts, then its front anchor cell by cell, meeting the
// scan's actions and whoever stands on its tile at that moment (pedestrians, red lights).
#include "game/Board/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "game/Board/BoardTiming.h"
#include "game/Board/LightClock.h"
#include "game/Board/PedestrianWalk.h"

namespace Board {

namespace {

constexpr int kNone = -1;
// A move that never ends (a vehicle on a road loop) stops being followed after this long.
constexpr int kMaxMoveFrames = 60 * 120;

// The move counter: a move is taken only while some are left; at none (or unlimited) it is
// set to none.
void SpendMove(int& movesLeft, int& spent) {
    if (movesLeft > 0) {
        --movesLeft;
        ++spent;
    } else {
        movesLeft = 0;
    }
}

// The first of the actors that stand still between taps (vehicles, helicopters, rocks, fire
// positions, in the order the board initialises them) listed on cell, other than mover.
int StandingOccupant(const State& state, const Cell& cell, int mover,
                     const std::unordered_set<int>& cleared) {
    const Layout& layout = *state.layout;
    if (!layout.HasTile(cell)) return kNone;
    for (const auto* list :
         {&layout.vehicles, &layout.helicopters, &layout.rocks, &layout.firePositions}) {
        for (int id : *list) {
            if (id == mover || state.IsGone(id) || cleared.count(id)) continue;
            const auto& cells = layout.Actor(id).anchors;
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return id;
        }
    }
    return kNone;
}

// The moving world around one tap: the other actors' clocks stepped frame by frame.
class Replay {
public:
    Replay(const State& state, int frame) : state_(state), layout_(*state.layout) {
        for (size_t p = 0; p < layout_.pedestrians.size(); ++p) {
            int id = layout_.pedestrians[p];
            std::unique_ptr<PedestrianWalk> walk;
            if (!state.IsGone(id)) {
                walk = std::make_unique<PedestrianWalk>(layout_, layout_.Actor(id),
                                                        state.walkStart[p]);
                walk->UpdateTo(frame);
            }
            walks_.push_back(std::move(walk));
        }
        for (int id : layout_.lights) {
            lights_.emplace_back(layout_.Actor(id).initFrame);
            lights_.back().UpdateTo(frame);
        }
    }

    // The first other actor listed on cell, as the tile lists them: those that stand still
    // in the order they were initialised, then walking pedestrians and red lights.
    int OccupantOf(const Cell& cell, int mover) const {
        int still = StandingOccupant(state_, cell, mover, cleared_);
        if (still != kNone || !layout_.HasTile(cell)) return still;
        for (size_t p = 0; p < walks_.size(); ++p) {
            if (walks_[p] && walks_[p]->IsOn(cell)) return layout_.pedestrians[p];
        }
        for (size_t l = 0; l < lights_.size(); ++l) {
            int id = layout_.lights[l];
            if (lights_[l].IsRed() && layout_.Actor(id).anchors.front() == cell) return id;
        }
        return kNone;
    }

    // One frame's updates of everyone but the mover, in creation order around it: `before`
    // steps the actors created before the mover, then the rest.
    void UpdateOthers(int mover, bool before) {
        for (size_t p = 0; p < walks_.size(); ++p) {
            if (walks_[p] && (layout_.pedestrians[p] < mover) == before) walks_[p]->Update();
        }
        for (size_t l = 0; l < lights_.size(); ++l) {
            if ((layout_.lights[l] < mover) == before) lights_[l].Update();
        }
    }
    void EndOfFrame() {
        for (auto& walk : walks_) {
            if (walk) walk->EndOfFrame();
        }
    }
    void RunOver(int pedestrian) {
        for (size_t p = 0; p < walks_.size(); ++p) {
            if (layout_.pedestrians[p] == pedestrian && walks_[p]) walks_[p]->Stop();
        }
    }
    void Clear(int rock) { cleared_.insert(rock); }

    const PedestrianWalk* Walk(int pedestrian) const {
        for (size_t p = 0; p < walks_.size(); ++p) {
            if (layout_.pedestrians[p] == pedestrian) return walks_[p].get();
        }
        return nullptr;
    }
    const LightClock* Light(int light) const {
        for (size_t l = 0; l < lights_.size(); ++l) {
            if (layout_.lights[l] == light) return &lights_[l];
        }
        return nullptr;
    }

private:
    const State& state_;
    const Layout& layout_;
    std::vector<std::unique_ptr<PedestrianWalk>> walks_;
    std::vector<LightClock> lights_;
    std::unordered_set<int> cleared_;
};

// Frames of the way back after a bump at frame `stopped`: the stand, then backing at double
// momentum until the anchors run off the start of their route, then the reset.
int BounceEnd(int stopped, float indexFloat) {
    int frame = stopped + Timing::FramesOf(Timing::kBounceWait);
    int index = static_cast<int>(std::floor(indexFloat)) - 1;
    float step = 1.0f * Timing::kFrame * Timing::kVehicleSpeed * Timing::kBackwardMomentum;
    while (index >= 0) {
        ++frame;
        indexFloat -= step;
        index = static_cast<int>(std::floor(indexFloat));
    }
    return frame + 2;  // the frame that finds it past the start, and the re-initialisation's
}

TapOutcome Drive(const State& state, int actor, int frame) {
    const Layout& layout = *state.layout;
    const ActorInfo& info = layout.Actor(actor);
    TapOutcome out;
    out.actor = actor;
    out.tapFrame = frame;
    out.endFrame = frame;
    Replay world(state, frame);
    int movesLeft = state.movesLeft;

    // The scan when the move starts.
    const std::vector<RouteEntry>& route = info.FrontRoute();
    std::vector<std::optional<ObjectType>> kinds;
    std::vector<int> occupants;
    for (const RouteEntry& e : route) {
        int id = world.OccupantOf(e.cell, actor);
        occupants.push_back(id);
        kinds.push_back(id == kNone ? std::nullopt
                                    : std::optional<ObjectType>(layout.Actor(id).type));
    }
    std::vector<PathAction> actions = ScanRoute(info.type, kinds);
    std::vector<bool> fired(actions.size(), false);

    size_t shortest = route.size();
    for (const auto& r : info.routes)
        shortest = std::min(shortest, r.size());
    float indexFloat = 0.0f;
    int index = 0;
    int lastSeen = kNone;
    bool finished = false;
    auto finish = [&](TapResult result, int at) {
        out.result = result;
        out.endFrame = at;
        finished = true;
    };

    auto frameOfMove = [&](int f) {
        world.UpdateOthers(actor, true);
        // Every anchor checks for the end of its route before it steps; all step alike.
        if (index > static_cast<int>(shortest) - 1) return finish(TapResult::Leaves, f);
        indexFloat += 1.0f * Timing::kFrame * Timing::kVehicleSpeed * Timing::kForwardMomentum;
        index = static_cast<int>(std::floor(indexFloat));
        if (index < 0 || index >= static_cast<int>(route.size())) return;
        const RouteEntry& e = route[static_cast<size_t>(index)];
        for (size_t a = 0; a < actions.size() && !finished; ++a) {
            if (actions[a].index != index || fired[a]) continue;
            fired[a] = true;
            int other = occupants[static_cast<size_t>(index)];
            if (actions[a].rule == KindRule::PassThrough) {
                out.rocksCleared.push_back(other);
                world.Clear(other);
            } else if (actions[a].rule == KindRule::Stop) {
                out.step = index;
                finish(TapResult::Rescues, f);
            } else if (actions[a].rule == KindRule::Block) {
                out.blocker = other;
                out.step = index;
                finish(TapResult::Bumps, BounceEnd(f, indexFloat));
            }
        }
        if (finished) return;
        // Who stands on the front anchor's tile right now, once per occupant met.
        int other = world.OccupantOf(e.cell, actor);
        if (other != lastSeen && other != kNone) {
            ObjectType kind = layout.Actor(other).type;
            if (kind == ObjectType::Pedestrian) {
                out.pedestrian = other;
                out.step = index;
                world.RunOver(other);
                finish(TapResult::HitsPedestrian, f);
            } else if (kind == ObjectType::TrafficLight) {
                out.redLights.push_back(other);
                SpendMove(movesLeft, out.movesSpent);
                if (info.type == ObjectType::Bulldozer) SpendMove(movesLeft, out.movesSpent);
                if (info.type == ObjectType::FireTruck) {
                    out.step = index;
                    finish(TapResult::Rescues, f);
                }
            }
        }
        lastSeen = other;
    };
    for (int f = frame + 1; f <= frame + kMaxMoveFrames; ++f) {
        if (!finished) frameOfMove(f);
        if (!finished) world.UpdateOthers(actor, false);
        world.EndOfFrame();
        // The tap's own move is taken once the start of the move has run, a frame on.
        if (f == frame + 1) SpendMove(movesLeft, out.movesSpent);
        if (finished) break;
    }
    if (!finished) finish(TapResult::Leaves, frame + kMaxMoveFrames);
    out.movesLeft = movesLeft;
    return out;
}

}  // namespace

TapOutcome Tap(const State& state, int actor, int frame) {
    TapOutcome out;
    out.actor = actor;
    out.tapFrame = frame;
    out.endFrame = frame;
    out.movesLeft = state.movesLeft;
    if (actor < 0 || actor >= static_cast<int>(state.gone.size())) return out;
    if (!IsVehicle(state.Actor(actor).type) || state.IsGone(actor)) return out;
    if (state.movesLeft == 0 || state.pedestrianHit || IsWon(state)) return out;
    return Drive(state, actor, frame);
}

TapOutcome Lift(const State& state, int helicopter, int car, int frame) {
    TapOutcome out;
    out.actor = car;
    out.helicopter = helicopter;
    out.tapFrame = frame;
    out.endFrame = frame;
    const int count = static_cast<int>(state.gone.size());
    if (car < 0 || car >= count || helicopter < kBooster || helicopter >= count) return out;
    if (state.Actor(car).type != ObjectType::Car || state.IsGone(car)) return out;
    if (helicopter != kBooster &&
        (state.Actor(helicopter).type != ObjectType::Helicopter || state.IsGone(helicopter)))
        return out;
    out.result = TapResult::Lifted;
    out.movesLeft = state.movesLeft;  // the board spends no move on a lift
    out.endFrame = frame + Timing::FramesOf(Timing::kHelicopterFlight);
    return out;
}

State Apply(const State& state, const TapOutcome& outcome) {
    State next = state;
    next.frame = std::max(state.frame, outcome.endFrame);
    if (outcome.result == TapResult::Ignored) return next;
    next.movesLeft = outcome.movesLeft;
    next.movesSpent += outcome.movesSpent;
    for (int rock : outcome.rocksCleared)
        next.gone[static_cast<size_t>(rock)] = 1;
    switch (outcome.result) {
        case TapResult::Leaves:
            next.gone[static_cast<size_t>(outcome.actor)] = 1;
            break;
        case TapResult::Rescues:
            next.gone[static_cast<size_t>(outcome.actor)] = 1;
            next.rescued = true;
            break;
        case TapResult::Lifted:
            next.gone[static_cast<size_t>(outcome.actor)] = 1;
            if (outcome.helicopter != kBooster)
                next.gone[static_cast<size_t>(outcome.helicopter)] = 1;
            break;
        case TapResult::HitsPedestrian:
            next.gone[static_cast<size_t>(outcome.pedestrian)] = 1;
            next.pedestrianHit = true;
            break;
        default:
            break;
    }
    return next;
}

bool CanPass(const State& state, int vehicle) {
    const Layout& layout = *state.layout;
    if (vehicle < 0 || vehicle >= static_cast<int>(layout.actors.size())) return false;
    const ActorInfo& info = layout.Actor(vehicle);
    if (!IsVehicle(info.type)) return false;
    // Walkers and lights never block, and the actors that do come first on a tile.
    std::vector<std::optional<ObjectType>> kinds;
    for (const RouteEntry& e : info.FrontRoute()) {
        int id = StandingOccupant(state, e.cell, vehicle, {});
        kinds.push_back(id == kNone ? std::nullopt
                                    : std::optional<ObjectType>(layout.Actor(id).type));
    }
    return Passes(ScanRoute(info.type, kinds));
}

bool IsWon(const State& state) {
    if (state.rescued) return true;
    const Layout& layout = *state.layout;
    return std::all_of(layout.vehicles.begin(), layout.vehicles.end(),
                       [&](int id) { return state.IsGone(id); });
}

bool IsLost(const State& state) {
    if (state.pedestrianHit) return true;
    return state.movesLeft == 0 && !IsWon(state);
}

int HintChoice(const State& state) {
    const std::vector<int>& vehicles = state.layout->vehicles;
    auto at = [&](int i) { return vehicles[static_cast<size_t>(i)]; };
    int i = FirstPassable(
        static_cast<int>(vehicles.size()), [&](int v) { return state.IsGone(at(v)); },
        [&](int v) { return CanPass(state, at(v)); });
    return i < 0 ? kNone : at(i);
}

bool IsStuck(const State& state) {
    return HintChoice(state) == kNone;
}

std::vector<Cell> PedestrianCells(const State& state, int pedestrian, int frame) {
    Replay world(state, frame);
    const PedestrianWalk* walk = world.Walk(pedestrian);
    return walk ? walk->Cells() : std::vector<Cell>{};
}

bool IsLightRed(const State& state, int light, int frame) {
    Replay world(state, frame);
    const LightClock* clock = world.Light(light);
    return clock && clock->IsRed();
}

}  // namespace Board
