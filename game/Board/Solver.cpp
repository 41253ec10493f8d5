// A uniform-cost search over board states, cheapest in moves first, then in steps, then in
// board frames. States are told apart by who has gone and how many boosters are spent; of two
// states alike the earlier one wins, since waiting turns it into the later one (lights and
// walks repeat). Two rules keep boards with many vehicles linear:
// - a vehicle that leaves for one move is sent at once: leaving only opens routes, and every
//   vehicle needs its move anyway (a rescue map is the exception: there the truck alone must
//   arrive, so every vehicle is a choice);
// - a helicopter lift costs no move, so once no more cars are left than lifts, they are lifted,
//   and before that a lift is only tried when nothing can leave for one move.
#include "game/Board/Solver.h"

#include <algorithm>
#include <optional>
#include <queue>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "game/Board/BoardRules.h"
#include "game/Board/SolverBoard.h"

namespace Board {

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::Unwinnable:
            return "unwinnable";
        default:
            return "unknown";
    }
}

namespace {

// A budget no board spends: an unlimited counter (-1) reads as none once a move is taken.
constexpr int kUnlimitedMoves = 1 << 20;

struct Node {
    State state;
    int parent = -1;
    SolveStep step;
    int moves = 0;
    int steps = 0;
    int boosters = 0;  // booster helicopters called in
};

struct Child {
    State state;
    SolveStep step;
    int boosters = 0;
};

struct SearchResult {
    int won = -1;  // node index of the cheapest win, or -1
    bool exhausted = false;
    int nodes = 0;
};

class Search {
public:
    Search(const SolverBoard& board, const SolveOptions& options)
        : board_(board), options_(options) {}

    SearchResult Run(const State& start) {
        SearchResult result;
        Push({start, -1, {}, 0, 0, 0});
        while (!open_.empty()) {
            auto [moves, steps, frame, index] = open_.top();
            open_.pop();
            const std::string key = Key(nodes_[static_cast<size_t>(index)]);
            if (closed_.count(key)) continue;
            closed_.emplace(key);
            if (IsWon(nodes_[static_cast<size_t>(index)].state)) {
                result.won = index;
                return result;
            }
            if (result.nodes >= options_.nodeLimit || taps_ >= options_.tapLimit) return result;
            ++result.nodes;
            for (Child& child : Expand(nodes_[static_cast<size_t>(index)])) {
                const Node& parent = nodes_[static_cast<size_t>(index)];
                Node node{std::move(child.state),
                          index,
                          child.step,
                          parent.moves + child.step.moves,
                          parent.steps + 1,
                          child.boosters};
                Push(std::move(node));
            }
        }
        result.exhausted = true;
        return result;
    }

    std::vector<SolveStep> Plan(int index) const {
        std::vector<SolveStep> plan;
        for (int i = index; i >= 0 && nodes_[static_cast<size_t>(i)].parent >= 0;
             i = nodes_[static_cast<size_t>(i)].parent)
            plan.push_back(nodes_[static_cast<size_t>(i)].step);
        std::reverse(plan.begin(), plan.end());
        return plan;
    }
    const Node& At(int index) const { return nodes_[static_cast<size_t>(index)]; }

private:
    using Entry = std::tuple<int, int, int, int>;  // moves, steps, frame, node

    std::string Key(const Node& node) const {
        std::string key(node.state.gone.begin(), node.state.gone.end());
        key.push_back(static_cast<char>(node.boosters));
        return key;
    }

    void Push(Node node) {
        const std::string key = Key(node);
        if (closed_.count(key)) return;
        Entry cost{node.moves, node.steps, node.state.frame, 0};
        auto it = best_.find(key);
        if (it != best_.end() && !(Less(cost, it->second))) return;
        best_[key] = cost;
        std::get<3>(cost) = static_cast<int>(nodes_.size());
        nodes_.push_back(std::move(node));
        open_.push(cost);
    }
    static bool Less(const Entry& a, const Entry& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
               std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }

    std::vector<Child> Expand(const Node& node);
    // The tap of vehicle, waiting for a clean crossing when tapping now is not: the first wait
    // that leaves for one move, else the first that leaves at all, else nothing.
    std::optional<TapOutcome> BestTap(const State& state, int vehicle, const TapOutcome& now) const;
    Child Make(const Node& node, const TapOutcome& outcome, SolveStep::Kind kind) const;
    Child BoosterLift(const Node& node, int car) const;

    const SolverBoard& board_;
    const SolveOptions& options_;
    std::vector<Node> nodes_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
    std::unordered_map<std::string, Entry> best_;
    std::unordered_set<std::string> closed_;
    mutable int taps_ = 0;  // Tap calls so far
};

bool Clean(const TapOutcome& o) {
    return (o.result == TapResult::Leaves || o.result == TapResult::Rescues) && o.redLights.empty();
}
bool Lost(const State& s) {
    return IsLost(s) && !IsWon(s);
}
bool OneMove(const TapOutcome& o) {
    return Clean(o) && o.movesSpent <= 1;
}
bool Leaves(const TapOutcome& o) {
    return o.result == TapResult::Leaves || o.result == TapResult::Rescues;
}

std::optional<TapOutcome> Search::BestTap(const State& state, int vehicle,
                                          const TapOutcome& now) const {
    if (Clean(now)) return now;
    std::optional<TapOutcome> fallback;
    if (Leaves(now)) fallback = now;
    if (board_.Timed(vehicle)) {
        for (int wait = options_.waitStep; wait <= options_.maxWaitFrames;
             wait += options_.waitStep) {
            ++taps_;
            TapOutcome later = Tap(state, vehicle, state.frame + wait);
            if (Clean(later)) return later;
            if (!fallback && Leaves(later)) fallback = later;
        }
    }
    if (fallback) return fallback;
    // A bulldozer that clears rocks before it bumps has done something for its move.
    if (now.result == TapResult::Bumps && !now.rocksCleared.empty()) return now;
    return std::nullopt;
}

Child Search::Make(const Node& node, const TapOutcome& outcome, SolveStep::Kind kind) const {
    Child child;
    child.state = Apply(node.state, outcome);
    child.boosters = node.boosters;
    child.step.kind = kind;
    child.step.actor = outcome.actor;
    child.step.helicopter = outcome.helicopter;
    child.step.frame = outcome.tapFrame;
    child.step.waitFrames = outcome.tapFrame - node.state.frame;
    child.step.moves = outcome.movesSpent;
    child.step.redLights = static_cast<int>(outcome.redLights.size());
    return child;
}

Child Search::BoosterLift(const Node& node, int car) const {
    Child child =
        Make(node, Lift(node.state, kBooster, car, node.state.frame), SolveStep::Kind::BoosterLift);
    child.boosters = node.boosters + 1;
    return child;
}

std::vector<Child> Search::Expand(const Node& node) {
    const State& s = node.state;
    const Layout& layout = *s.layout;
    std::vector<Child> children;
    auto keep = [&children](Child child) {
        if (!Lost(child.state)) children.push_back(std::move(child));
    };

    int pad = -1;
    if (options_.padHelicopters) {
        for (int h : layout.helicopters) {
            if (!s.IsGone(h)) {
                pad = h;
                break;
            }
        }
    }
    int padsLeft = 0;
    for (int h : layout.helicopters)
        padsLeft += options_.padHelicopters && !s.IsGone(h) ? 1 : 0;
    const int liftsLeft = padsLeft + options_.boosterHelicopters - node.boosters;
    std::vector<int> cars;
    for (int v : layout.vehicles) {
        if (!s.IsGone(v) && layout.Actor(v).type == ObjectType::Car) cars.push_back(v);
    }
    auto lift = [&](int car) {
        if (pad >= 0) return Make(node, Lift(s, pad, car, s.frame), SolveStep::Kind::PadLift);
        return BoosterLift(node, car);
    };

    const bool rescue = board_.Rescue();
    if (!rescue && !cars.empty() && static_cast<int>(cars.size()) <= liftsLeft) {
        keep(lift(cars.front()));
        return children;
    }
    // First the taps as they stand: one that leaves for one move is taken at once, and no wait
    // needs trying.
    std::vector<std::pair<int, TapOutcome>> now;
    for (int v : layout.vehicles) {
        if (s.IsGone(v)) continue;
        if (!board_.Passes(s, v) && !board_.RockOnRoute(s, v)) continue;
        ++taps_;
        TapOutcome tap = Tap(s, v, s.frame);
        if (OneMove(tap) && (!rescue || tap.result == TapResult::Rescues)) {
            Child child = Make(node, tap, SolveStep::Kind::Tap);
            // The last move spent with vehicles left: a lift first might still win.
            if (!Lost(child.state)) return {std::move(child)};
        }
        now.emplace_back(v, std::move(tap));
    }
    for (const auto& [v, tap] : now) {
        std::optional<TapOutcome> best = BestTap(s, v, tap);
        if (!best) continue;
        Child child = Make(node, *best, SolveStep::Kind::Tap);
        if (OneMove(*best) && (!rescue || best->result == TapResult::Rescues) &&
            !Lost(child.state)) {
            children.clear();
            children.push_back(std::move(child));
            return children;
        }
        keep(std::move(child));
    }
    if (liftsLeft > 0) {
        for (int car : cars)
            keep(lift(car));
    }
    return children;
}

// The profile's parts that need no search.
void Profile(const SolverBoard& board, const State& start, Difficulty& d) {
    const Layout& layout = *start.layout;
    d.vehicles = static_cast<int>(layout.vehicles.size());
    d.fireTrap = board.Rescue();
    for (int v : layout.vehicles) {
        if (start.IsGone(v)) continue;
        if (board.CrossesWalk(v)) ++d.pedestrianRoutes;
        if (!board.Passes(start, v)) {
            ++d.wrongFirstTaps;
            continue;
        }
        ++d.freeAtStart;
        if (board.Timed(v) && Tap(start, v, start.frame).result == TapResult::HitsPedestrian)
            ++d.wrongFirstTaps;
    }
    // Send everything that can pass, round after round.
    State s = start;
    for (;;) {
        std::vector<int> free;
        bool left = false;
        for (int v : layout.vehicles) {
            if (s.IsGone(v)) continue;
            left = true;
            if (board.Passes(s, v)) free.push_back(v);
        }
        if (!left) break;
        if (free.empty()) {
            d.chainStuck = true;
            break;
        }
        ++d.chainDepth;
        for (int v : free) {
            for (int rock : board.RocksOnRoute(s, v))
                s.gone[static_cast<size_t>(rock)] = 1;
        }
        for (int v : free)
            s.gone[static_cast<size_t>(v)] = 1;
    }
}

}  // namespace

SolveResult Solve(const State& start, const SolveOptions& options) {
    SolveResult result;
    if (!start.layout) return result;
    const SolverBoard board(*start.layout);
    const int budget = start.movesLeft;

    auto run = [&](int moves) {
        State s = start;
        s.movesLeft = moves;
        Search search(board, options);
        SearchResult found = search.Run(s);
        result.nodes += found.nodes;
        if (found.won >= 0) {
            result.par = search.At(found.won).moves;
            result.plan = search.Plan(found.won);
            result.taps = static_cast<int>(result.plan.size());
            result.verdict = Verdict::Winnable;
        } else {
            result.verdict = found.exhausted ? Verdict::Unwinnable : Verdict::Unknown;
        }
        return found.won >= 0;
    };

    if (start.pedestrianHit) {
        result.verdict = Verdict::Unwinnable;
    } else if (budget < 0) {
        result.withinBudget = run(kUnlimitedMoves);
    } else {
        result.withinBudget = run(budget);
        // Out of budget: is it winnable at all, and for how many?
        if (!result.withinBudget && result.verdict == Verdict::Unwinnable) run(kUnlimitedMoves);
    }

    Profile(board, start, result.profile);
    for (const SolveStep& step : result.plan) {
        if (step.redLights > 0) ++result.profile.redLightTaps;
        if (step.kind != SolveStep::Kind::Tap) ++result.profile.lifts;
        result.profile.waitedFrames += step.waitFrames;
    }
    if (budget >= 0 && result.withinBudget) result.profile.slack = budget - result.par;
    return result;
}

}  // namespace Board
