// The map checks. The raw layers are looked at first (names, sizes, codes), then the board the
// model builds from them (where actors stand, their routes), then the solver's answer.
#include "game/Board/MapValidator.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "game/Board/BoardState.h"
#include "game/Board/MapCodes.h"
#include "game/Board/TileMap.h"

namespace {

using Board::Cell;
using Board::ObjectType;
using CellSet = std::unordered_set<Cell, Engine::Vector3IntHash>;

// The codes each layer knows: the board's own reading of the Road, Car and Route layers, and
// the decorations its list places.
bool Known(const std::string& layer, std::uint32_t code) {
    // Zero marks an empty cell, so it is known in whatever layer it stands.
    if (code == 0) return true;
    if (layer == "Road") return code == Board::kPadCode || code == Board::kRoadCode;
    if (layer == "Car") return Board::CarCodeOf(code).has_value();
    if (layer == "Route")
        return code == Board::kStraightArrow || code == Board::kUTurnArrow ||
               code == Board::kTurnArrow;
    if (layer == "Decorate") {
        return std::any_of(
            std::begin(Board::kDecorationCodes), std::end(Board::kDecorationCodes),
            [code](const Board::DecorationCode& d) { return d.tileID == static_cast<int>(code); });
    }
    return true;  // the background's codes mean nothing to the board
}

// Reads the flag from the decoration table instead of naming a code here, so a new burning
// decoration needs just its table entry. With the present table this holds for code 25 alone.
bool IsBurningHouse(std::uint32_t code) {
    return std::any_of(std::begin(Board::kDecorationCodes), std::end(Board::kDecorationCodes),
                       [code](const Board::DecorationCode& d) {
                           return d.isFire && d.tileID == static_cast<int>(code);
                       });
}

std::string CellText(const Cell& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// Runs the checks on one map and appends their findings to the report it was given. Layers needs
// map_, while the later checks also read state_, so Run has to set each before calling them. Both
// pointers refer to locals of Run and are valid only during that call; the check and the report
// are held by reference and must outlive the Checker.
class Checker {
public:
    Checker(const MapCheck& check, MapReport& report) : check_(check), report_(report) {}

    // Each stage needs the result of the one before, so a failure ends the run with the findings
    // made so far: a text that cannot be parsed gives a single finding, and a board that cannot be
    // built gives those of the layers and the build.
    void Run(const std::string& text) {
        std::string error;
        std::optional<Board::TileMap> map = Board::TileMap::Parse(text, error);
        // The choice of code hangs on the words " cells; " in Parse's message, so rewording that
        // message there changes the finding reported here.
        if (!map) {
            // A layer of the wrong size is the commonest slip: name it on its own.
            Add(error.find(" cells; ") != std::string::npos ? "layer-size" : "unreadable", error);
            return;
        }
        map_ = &*map;
        // Comes before the build, so missing layers and unknown codes are reported even when no
        // board can be made.
        Layers();
        Board::BuildResult built = Board::BuildState(*map, check_.budget);
        for (const std::string& e : built.errors)
            Add("unbuildable", e);
        if (!built.state) return;
        state_ = &*built.state;
        const Board::Layout& layout = *state_->layout;
        if (layout.vehicles.empty()) Add("no-vehicles", "the map has no vehicle to send");
        Vehicles();
        Arrows();
        Pedestrians();
        Pads();
        Containers();
        if (check_.rescue) Rescue();
        // A board without vehicles already has its finding, so the solver is not asked and
        // report_.solve keeps its initial value.
        if (!layout.vehicles.empty()) Solve();
    }

private:
    // Findings count as errors unless the caller says otherwise; a missing Background and a solver
    // that gave up are the ones passed as mere notices.
    void Add(const std::string& code, const std::string& message, bool error = true) {
        report_.findings.push_back({code, message, error});
    }

    Cell GridPos(size_t index) const {
        return Board::GridPos(static_cast<int>(index), map_->width, map_->height);
    }
    // Undoes Board::GridPos: on a 5 × 4 map, (0, 1) gives column 0 + 2 = 2 and row 4 - 2 - 1 = 1.
    // The row must keep height - height / 2, because for an odd height that is one more than
    // height / 2.
    bool OnGrid(const Cell& c) const {
        int column = c.x + map_->width / 2;
        int row = map_->height - map_->height / 2 - c.y;
        return column >= 0 && column < map_->width && row >= 0 && row < map_->height;
    }
    // A missing layer and a cell off the map both read as 0, the same as an empty cell, so callers
    // need no test of their own. OnGrid has to come before the index is formed.
    std::uint32_t CodeAt(const char* layer, const Cell& c) const {
        const Board::Layer* l = map_->FindLayer(layer);
        if (!l || !OnGrid(c)) return 0;
        int column = c.x + map_->width / 2;
        int row = map_->height - map_->height / 2 - c.y;
        return Board::CellValue::Decode(l->data[static_cast<size_t>(row * map_->width + column)])
            .code;
    }

    void Layers() {
        for (const char* name : {"Background", "Decorate", "Road", "Car", "Route"}) {
            const Board::Layer* layer = map_->FindLayer(name);
            if (!layer) {
                // The board does without a background; a designer's map still has one.
                bool needed = std::string(name) != "Background";
                // The flag goes in as the error argument, so a missing Background is listed
                // without making HasErrors true. The loop then goes on to the remaining layers.
                Add("missing-layer", std::string("it has no \"") + name + "\" layer", needed);
                continue;
            }
            int unknown = 0;
            std::string first;
            for (size_t i = 0; i < layer->data.size(); ++i) {
                std::uint32_t code = Board::CellValue::Decode(layer->data[i]).code;
                if (Known(name, code)) continue;
                // Each layer gets one finding at most: the first unknown cell is spelled out and
                // the others are counted. Three unknown cells read as the first "and 2 more
                // cells".
                if (unknown++ == 0)
                    first = "code " + std::to_string(code) + " at " + CellText(GridPos(i));
            }
            if (unknown > 0) {
                Add("unknown-code",
                    std::string(name) + " layer: unknown " + first +
                        (unknown > 1 ? " and " + std::to_string(unknown - 1) + " more cells" : ""));
            }
        }
    }

    // Tests every vehicle and rock three ways: its cells are on the map, they are road, and no
    // earlier actor covers them. Each test stops at its first bad cell, so an actor gets at most
    // one finding from each.
    void Vehicles() {
        const Board::Layout& layout = *state_->layout;
        // Maps a cell to the first actor found covering it; a later actor that lands there is
        // reported against that one.
        std::unordered_map<Cell, int, Engine::Vector3IntHash> solid;
        std::vector<int> things = layout.vehicles;
        things.insert(things.end(), layout.rocks.begin(), layout.rocks.end());
        for (int id : things) {
            const Board::ActorInfo& a = layout.Actor(id);
            const std::string who =
                Board::TypeName(a.type) + std::string(" at ") + CellText(a.mapCell);
            // A cell off the map has no tile either, so without this flag the road test would
            // report the same mistake a second time.
            bool offGrid = false;
            for (const Cell& c : a.anchors) {
                if (OnGrid(c)) continue;
                Add("vehicle-off-grid", who + " reaches " + CellText(c) + ", off the map");
                offGrid = true;
                break;
            }
            for (const Cell& c : a.anchors) {
                if (offGrid) break;
                const Board::TileKind tile = layout.Tile(c);
                if (tile == Board::TileKind::Road) continue;
                // A decoration is named ahead of the tile kind, since it tells the designer more
                // than "no road" does.
                std::uint32_t decoration = CodeAt("Decorate", c);
                Add("vehicle-off-road",
                    who + " stands on " + CellText(c) + ", " +
                        (decoration ? "a decoration (code " + std::to_string(decoration) + ")"
                         : tile == Board::TileKind::Pad ? "a helicopter pad"
                                                        : "no road") +
                        ", not a road");
                break;
            }
            for (const Cell& c : a.anchors) {
                // insert leaves an existing entry alone and returns it, so it->second is the
                // earlier actor when added is false.
                auto [it, added] = solid.insert({c, id});
                if (added) continue;
                const Board::ActorInfo& other = layout.Actor(it->second);
                Add("vehicles-overlap", who + " and " + Board::TypeName(other.type) + " at " +
                                            CellText(other.mapCell) + " both cover " + CellText(c));
                break;
            }
        }
    }

    // The cells whose arrows the board reads: an actor's own (and the one ahead for two-cell
    // kinds) and every cell of a pedestrian's walk.
    void Arrows() {
        const Board::Layout& layout = *state_->layout;
        // Gathers the cells first and walks the Route layer afterwards, because an arrow is stray
        // only if none of the actors claims it.
        CellSet meaningful;
        for (const Board::ActorInfo& a : layout.actors) {
            meaningful.insert(a.mapCell);
            if (Board::IsVehicle(a.type) || a.type == ObjectType::PosFireFighting)
                meaningful.insert(Board::StepCell(a.mapCell, a.facing, 1));
            // A crossing's line: the arrows its walk is counted from.
            for (int n = 1; a.type == ObjectType::Pedestrian && n <= a.totalStep; ++n)
                meaningful.insert(Board::StepCell(a.mapCell, a.facing, n));
        }
        // May be null when the map has no such layer; the loop condition then skips the walk, and
        // Layers has already reported it.
        const Board::Layer* route = map_->FindLayer("Route");
        int stray = 0;
        std::string first;
        for (size_t i = 0; route && i < route->data.size(); ++i) {
            // Any code other than 0 counts as an arrow here, whether or not the Route layer knows
            // it.
            if (Board::CellValue::Decode(route->data[i]).code == 0) continue;
            if (meaningful.count(GridPos(i))) continue;
            if (stray++ == 0) first = CellText(GridPos(i));
        }
        if (stray > 0) {
            Add("stray-arrow",
                "an arrow at " + first + " belongs to no actor or crossing" +
                    (stray > 1 ? " (and " + std::to_string(stray - 1) + " more)" : ""));
        }
    }

    // The tests go from the arrow underfoot to the length of the line and then to the road it
    // crosses. A failure skips the rest, so each pedestrian gets at most one finding.
    void Pedestrians() {
        const Board::Layout& layout = *state_->layout;
        for (int id : layout.pedestrians) {
            const Board::ActorInfo& p = layout.Actor(id);
            std::uint32_t arrow = CodeAt("Route", p.mapCell);
            const std::string who = "the pedestrian at " + CellText(p.mapCell);
            // A U-turn arrow does not make a crossing, so it is reported just like an empty cell.
            if (arrow != Board::kStraightArrow && arrow != Board::kTurnArrow) {
                Add("pedestrian-off-crossing", who + " has no crossing arrow under it");
                continue;
            }
            // totalStep includes the pedestrian's own cell, so 1 means there is nowhere to walk.
            if (p.totalStep < 2) {
                Add("pedestrian-off-crossing", who + " has no crossing line ahead of it");
                continue;
            }
            // A crossing runs from pavement to pavement: its ends may be off the road.
            bool crossesRoad =
                std::any_of(p.routes.front().begin(), p.routes.front().end(),
                            [&](const Board::RouteEntry& e) { return layout.HasTile(e.cell); });
            if (!crossesRoad)
                Add("pedestrian-off-crossing", who + " walks a line that crosses no road");
        }
    }

    // Searches the routes of all of a vehicle's anchors, not just the front one, as they can run
    // over different cells. The return after the first hit leaves the whole method, so a map gets
    // one such finding however many routes cross a pad.
    void Pads() {
        const Board::Layout& layout = *state_->layout;
        CellSet pads(layout.pads.begin(), layout.pads.end());
        for (int id : layout.vehicles) {
            const Board::ActorInfo& a = layout.Actor(id);
            for (const auto& route : a.routes) {
                auto on = std::find_if(route.begin(), route.end(), [&](const Board::RouteEntry& e) {
                    return pads.count(e.cell) != 0;
                });
                if (on == route.end()) continue;
                Add("pad-on-route", "the helicopter pad at " + CellText(on->cell) +
                                        " lies on the route of the " + Board::TypeName(a.type) +
                                        " at " + CellText(a.mapCell));
                return;
            }
        }
    }

    // The rear of a container turns one cell before its middle and front when a side road opens
    // beside its start: the truck would tear apart.
    void Containers() {
        const Board::Layout& layout = *state_->layout;
        for (int id : layout.vehicles) {
            const Board::ActorInfo& a = layout.Actor(id);
            // With no turn in its path, a container has no corner where rear and front could part.
            if (a.type != ObjectType::Container || Board::TurnCount(a.path) == 0) continue;
            const auto& rear = a.routes.front();
            const auto& front = a.FrontRoute();
            // The rear trails the front by the container's length less one. With three anchors
            // this is 2, so rear[2] must be the cell of front[0], rear[3] that of front[1], and so
            // on.
            const size_t behind = a.anchors.size() - 1;
            // Starts where the rear reaches the front's first entry and ends with whichever route
            // runs out first; cells beyond that have no partner to compare.
            for (size_t i = behind; i < rear.size() && i - behind < front.size(); ++i) {
                if (rear[i].cell == front[i - behind].cell) continue;
                Add("container-rear-turn", "the container at " + CellText(a.mapCell) +
                                               ": its rear would turn off at " +
                                               CellText(rear[i].cell) + " into another road");
                break;
            }
        }
    }

    // The three parts are tested independently under one code, so a map lacking all of them gets
    // three findings.
    void Rescue() {
        const Board::Layout& layout = *state_->layout;
        bool truck = std::any_of(layout.vehicles.begin(), layout.vehicles.end(), [&](int id) {
            return layout.Actor(id).type == ObjectType::FireTruck;
        });
        if (!truck) Add("rescue-incomplete", "a rescue map without a fire truck");
        if (layout.firePositions.empty())
            Add("rescue-incomplete", "a rescue map without a fire-fighting position");
        // The layout holds no decorations, so the house is looked for in the raw layer. Without
        // that layer there is no house.
        const Board::Layer* decorate = map_->FindLayer("Decorate");
        bool house = decorate &&
                     std::any_of(decorate->data.begin(), decorate->data.end(), [](std::int64_t v) {
                         return IsBurningHouse(Board::CellValue::Decode(v).code);
                     });
        if (!house) Add("rescue-incomplete", "a rescue map without a burning house");
    }

    // Adds at most one finding. The budget is looked at only when the verdict is neither
    // Unwinnable nor Unknown, because par is compared with it only for a board the solver has
    // settled.
    void Solve() {
        Board::SolveResult r = Board::Solve(*state_);
        if (r.verdict == Board::Verdict::Unwinnable) {
            Add("unwinnable", "no way of playing wins it (" +
                                  std::to_string(r.profile.freeAtStart) +
                                  " vehicles free at the start)");
        } else if (r.verdict == Board::Verdict::Unknown) {
            Add("solver-gave-up",
                "the solver stopped after " + std::to_string(r.nodes) + " board states", false);
        } else if (!r.withinBudget) {
            Add("budget-below-par", "it needs " + std::to_string(r.par) + " moves; the budget is " +
                                        std::to_string(check_.budget));
        }
        // Must stay last: the branches above still read r, and the move hands its contents to the
        // report.
        report_.solve = std::move(r);
    }

    const MapCheck& check_;
    MapReport& report_;
    const Board::TileMap* map_ = nullptr;
    const Board::State* state_ = nullptr;
};

}  // namespace

// False for an empty list and for one that holds nothing but notices.
bool MapReport::HasErrors() const {
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
}

// Returns the earliest finding with this code, or null. The pointer refers into findings, so
// adding to that vector can invalidate it.
const Finding* MapReport::Find(const std::string& code) const {
    for (const Finding& f : findings) {
        if (f.code == code) return &f;
    }
    return nullptr;
}

// Name and budget are filled in before the run, so the report carries them even when the text
// cannot be parsed.
MapReport ValidateMap(const std::string& text, const MapCheck& check) {
    MapReport report;
    report.name = check.name;
    report.budget = check.budget;
    Checker(check, report).Run(text);
    return report;
}
