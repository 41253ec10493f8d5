// Building the board model from a map file, the way the scene's board builds itself: road and
// pad tiles, actors where the Car layer puts them, route arrows and walk counts, routes, the
// kind lists and the clock each actor's initialisation starts.
#include <optional>

#include "game/Board/BoardState.h"
#include "game/Board/MapCodes.h"
#include "game/Board/TileMap.h"

namespace Board {

namespace {

using Corvane::Utils::GetBackward;
using Corvane::Utils::GetHalfLeft;
using Corvane::Utils::GetHalfRight;

// Turns the map's layers into a State whose shared Layout holds tiles, actors and routes. The
// layers are read in the order Road, Car, Route, because each pass relies on what the one before
// stored: an actor's id is its index in the actors list, and covering_ lets a route arrow find the
// actor on its cell. Routes are laid out once facings, paths and step counts are settled, and the
// kind lists and start frames come last. Problems are collected in the BuildResult: a missing
// layer stops the build, an unknown code only skips its cell.
bool TwoCells(const CarCode& kind) {
    return kind.placement == Placement::TwoCells || kind.placement == Placement::ContainerTwo;
}

std::string TemplateName(ObjectType type) {
    return std::string("Prefabs/Actors/") + TypeName(type);
}

std::string CellText(const Cell& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

// The actor's object stands on its rear anchor with the others ahead along the facing.
std::vector<Cell> AnchorCells(const CarCode& kind, const Cell& cell, eRotation facing) {
    // For Left and Bottom the root moves back against the facing first: with back 1 and two
    // anchors, a cell at x = 3 facing Left gives x = 4, then x = 3. The rear anchor comes first
    // and the front one last, which MakeRoutes relies on.
    int back = BackCells(kind.placement);
    Cell root = cell;
    if (facing == eRotation::Left) root.x += back;
    if (facing == eRotation::Bottom) root.y += back;
    std::vector<Cell> cells;
    for (int i = 0; i < kind.anchors; ++i)
        cells.push_back(StepCell(root, facing, i));
    return cells;
}

class Builder {
public:
    Builder(const TileMap& map, BuildResult& out) : map_(map), out_(out) {}

    void Run(int moves) {
        // All four layers are looked up before the return, so one run reports every missing name.
        // Decorate only has to exist; its data is not read here.
        const Layer* decorate = Require("Decorate");
        const Layer* road = Require("Road");
        const Layer* car = Require("Car");
        const Layer* route = Require("Route");
        if (!decorate || !road || !car || !route) return;
        layout_ = std::make_shared<Layout>();
        layout_->SetSize(map_.width, map_.height);
        ReadRoad(*road);
        ReadCar(*car);
        ReadRoute(*route);
        MakeRoutes();
        SortAndClock();
        State state;
        state.gone.assign(layout_->actors.size(), 0);
        state.movesLeft = moves;
        // Filled in the order of layout_->pedestrians, since the rules look up a walker's start by
        // its position in that list. It needs SortAndClock to have run, for both the list and the
        // frames.
        for (int id : layout_->pedestrians)
            state.walkStart.push_back(layout_->Actor(id).initFrame);
        // The move leaves layout_ null, so this has to be the last use of it.
        state.layout = std::move(layout_);
        out_.state = std::move(state);
    }

private:
    const Layer* Require(const char* name) {
        const Layer* layer = map_.FindLayer(name);
        if (!layer) out_.errors.push_back(std::string("it has no \"") + name + "\" layer");
        return layer;
    }

    void ReadRoad(const Layer& layer) {
        for (size_t i = 0; i < layer.data.size(); ++i) {
            std::uint32_t code = CellValue::Decode(layer.data[i]).code;
            if (code != kPadCode && code != kRoadCode) continue;
            Cell cell = GridPos(static_cast<int>(i), map_.width, map_.height);
            // Pads are entered in roads as well as in pads, and the test has to precede SetTile,
            // which fills the cell.
            if (!layout_->HasTile(cell)) layout_->roads.push_back(cell);
            layout_->SetTile(cell, code == kPadCode ? TileKind::Pad : TileKind::Road);
            if (code != kPadCode) continue;
            layout_->pads.push_back(cell);
            ActorInfo heli;
            heli.type = ObjectType::Helicopter;
            heli.name = TemplateName(ObjectType::Helicopter);
            heli.mapCell = cell;
            heli.anchors = {cell};
            // Helicopters join the actors before anything from the Car layer, so their ids are the
            // lowest. They are not entered in covering_, so arrows do not reach them.
            layout_->actors.push_back(std::move(heli));
        }
    }

    void ReadCar(const Layer& layer) {
        for (size_t i = 0; i < layer.data.size(); ++i) {
            CellValue value = CellValue::Decode(layer.data[i]);
            if (value.code == 0) continue;
            std::optional<CarCode> kind = CarCodeOf(value.code);
            if (!kind) {
                out_.warnings.push_back("Undefined Object Car " + std::to_string(value.code));
                continue;
            }
            Cell cell = GridPos(static_cast<int>(i), map_.width, map_.height);
            ActorInfo actor;
            actor.type = kind->type;
            actor.mapCell = cell;
            eRotation facing = FacingOf(value);
            // Vehicles and fire-fighting positions are named after their cell; the others keep
            // their template's name.
            actor.name =
                TwoCells(*kind) ? TypeName(kind->type) + CellText(cell) : TemplateName(kind->type);
            // A light's facing comes from the route layer; until then the template's.
            actor.facing = kind->type == ObjectType::TrafficLight ? eRotation::Right : facing;
            // Takes the facing decoded from the cell, which for a light differs from the
            // provisional one stored above.
            actor.anchors = AnchorCells(*kind, cell, facing);
            // The size before the push is the index the actor is about to get.
            int id = static_cast<int>(layout_->actors.size());
            covering_[cell] = id;
            // An arrow on the next cell along the facing then reaches the same actor. Where two
            // actors claim a cell, the later one read takes the entry.
            if (TwoCells(*kind)) covering_[StepCell(cell, facing, 1)] = id;
            layout_->actors.push_back(std::move(actor));
        }
    }

    // The pointer leads into the actors vector, so it holds only while no actor is added;
    // ReadRoute runs after the last one is.
    ActorInfo* Covering(const Cell& cell) {
        auto it = covering_.find(cell);
        return it == covering_.end() ? nullptr : &layout_->actors[static_cast<size_t>(it->second)];
    }

    void ReadRoute(const Layer& layer) {
        for (size_t i = 0; i < layer.data.size(); ++i) {
            CellValue value = CellValue::Decode(layer.data[i]);
            if (value.code == 0) continue;
            if (value.code != kStraightArrow && value.code != kUTurnArrow &&
                value.code != kTurnArrow) {
                out_.warnings.push_back("???" + std::to_string(value.code));
                continue;
            }
            Cell cell = GridPos(static_cast<int>(i), map_.width, map_.height);
            ArrowParseData arrow = ArrowOf(value);
            eRotation d = arrow.Rotation;
            bool f = arrow.isFlip;
            ActorInfo* actor = Covering(cell);
            bool isVehicle = actor && IsVehicle(actor->type);
            bool isPedestrian = actor && actor->type == ObjectType::Pedestrian;
            bool isLight = actor && actor->type == ObjectType::TrafficLight;
            // Stored before the counting below, which reads arrows_. Arrows from cells later in
            // the layer are not there yet, so every straight or turn arrow starts a fresh count
            // that can take in the ones read so far.
            arrows_[cell] = arrow;
            if (value.code == kStraightArrow) {
                if (isVehicle) actor->path = ePath::Forward;
                if (isPedestrian || isLight) {
                    actor->facing = d;
                    actor->path = ePath::Forward;
                }
                // From a walker's own cell the scan follows the arrow; from any other cell it runs
                // against the arrow, back towards a walker.
                WalkCount(cell, isPedestrian ? d : GetBackward(d), isPedestrian ? actor : nullptr);
            } else if (value.code == kUTurnArrow) {
                if (isVehicle) actor->path = f ? ePath::TurnUShapeLeft : ePath::TurnUShapeRight;
            } else {
                // The flip picks the side of the eighth turn: a TopRight rotation gives Top when
                // flipped and Right when not.
                eRotation walk = f ? GetHalfLeft(d) : GetHalfRight(d);
                if (isVehicle) actor->path = f ? ePath::TurnLeft : ePath::TurnRight;
                if (isPedestrian) actor->facing = walk;
                if (isLight) actor->facing = d;
                WalkCount(cell, isPedestrian ? walk : GetBackward(walk),
                          isPedestrian ? actor : nullptr);
            }
        }
    }

    // The last count written wins.
    void WalkCount(const Cell& cell, eRotation scan, ActorInfo* pedestrianOnCell) {
        ActorInfo* found = nullptr;
        // The qualifier is needed because this method hides the free function of the same name.
        // The lambda reports pedestrians only, so other actors on a cell look like nobody.
        int count = Board::WalkCount(
            arrows_, cell, scan, pedestrianOnCell,
            [this](const Cell& at) {
                ActorInfo* there = Covering(at);
                return there && there->type == ObjectType::Pedestrian ? there : nullptr;
            },
            found);
        // A zero count, or one that met no pedestrian, leaves an earlier totalStep in place.
        if (count != 0 && found) found->totalStep = count;
    }

    void MakeRoutes() {
        for (ActorInfo& actor : layout_->actors) {
            if (IsVehicle(actor.type)) {
                for (size_t a = 0; a < actor.anchors.size(); ++a) {
                    // Anchors run from rear to front, so the last one is the front.
                    bool front = a + 1 == actor.anchors.size();
                    actor.routes.push_back(
                        BuildRoute(*layout_, actor.anchors[a], actor.facing, actor.path, front));
                }
            } else if (actor.type == ObjectType::Pedestrian) {
                // The walker's own cell counts as the first step: a totalStep of 3 gives three
                // entries, and 0 or 1 gives just that cell.
                std::vector<RouteEntry> walk{{actor.mapCell, actor.facing}};
                for (int i = 1; i < actor.totalStep; ++i)
                    walk.push_back({StepCell(walk.back().cell, actor.facing, 1), actor.facing});
                actor.routes.push_back(std::move(walk));
            }
        }
    }

    // The kind lists in list order, and the frame each actor's initialisation ends: the board
    // initialises them one after another, kind list by kind list, each taking its frames.
    void SortAndClock();

    const TileMap& map_;
    BuildResult& out_;
    std::shared_ptr<Layout> layout_;
    // Cell to index in the layout's actors; indices stay valid while the vector grows, where
    // pointers would not.
    std::unordered_map<Cell, int, Engine::Vector3IntHash> covering_;
    ArrowCache arrows_;
};

}  // namespace

namespace {

// Frames one actor's initialisation takes in the scene's build: its movement waits a frame
// before laying its anchors out.
int InitFrames(ObjectType /*type*/) {
    return 1;
}

}  // namespace

void Builder::SortAndClock() {
    Layout& l = *layout_;
    for (int id = 0; id < static_cast<int>(l.actors.size()); ++id) {
        switch (l.Actor(id).type) {
            case ObjectType::Pedestrian:
                l.pedestrians.push_back(id);
                break;
            case ObjectType::Helicopter:
                l.helicopters.push_back(id);
                break;
            case ObjectType::Obstacle:
                l.rocks.push_back(id);
                break;
            case ObjectType::TrafficLight:
                l.lights.push_back(id);
                break;
            case ObjectType::PosFireFighting:
                l.firePositions.push_back(id);
                break;
            // Every type not named above lands among the vehicles, so a new kind that is no
            // vehicle needs its own case.
            default:
                l.vehicles.push_back(id);
        }
    }
    std::vector<int> order;
    for (const auto* list :
         {&l.vehicles, &l.pedestrians, &l.helicopters, &l.rocks, &l.lights, &l.firePositions})
        order.insert(order.end(), list->begin(), list->end());
    // Frames are dealt out backwards from 0: with three actors in order and one frame each, they
    // get -2, -1 and 0.
    int frame = 0;  // the build ends with the last initialisation
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        l.actors[static_cast<size_t>(*it)].initFrame = frame;
        frame -= InitFrames(l.Actor(*it).type);
    }
}

BuildResult BuildState(const TileMap& map, int moves) {
    BuildResult out;
    Builder(map, out).Run(moves);
    return out;
}

BuildResult BuildState(const std::string& mapText, int moves) {
    std::string error;
    std::optional<TileMap> map = TileMap::Parse(mapText, error);
    // Text that does not parse yields a result with just the parser's error, and no Builder is
    // run.
    if (!map) {
        BuildResult out;
        out.errors.push_back(error);
        return out;
    }
    return BuildState(*map, moves);
}

void Layout::SetSize(int mapWidth, int mapHeight) {
    width = mapWidth;
    height = mapHeight;
    // Sizing wipes all tiles and sets the dimensions IndexOf depends on, so it must come before
    // the first SetTile.
    grid_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), TileKind::None);
}

int Layout::IndexOf(const Cell& cell) const {
    // Cell (0, 0) lies near the middle and rows count downwards as y grows: on a 5 by 4 map (-2,
    // 2) is column 0, row 0, index 0, and (2, -1) is column 4, row 3, index 19.
    int column = cell.x + width / 2;
    int row = height - height / 2 - cell.y;
    if (cell.z != 0 || column < 0 || column >= width || row < 0 || row >= height) return -1;
    return row * width + column;
}

TileKind Layout::Tile(const Cell& cell) const {
    int i = IndexOf(cell);
    return i < 0 ? TileKind::None : grid_[static_cast<size_t>(i)];
}

void Layout::SetTile(const Cell& cell, TileKind kind) {
    int i = IndexOf(cell);
    // A write outside the grid is dropped silently, just as Tile reads None there.
    if (i >= 0) grid_[static_cast<size_t>(i)] = kind;
}

int Layout::Find(const std::string& name) const {
    // Actors named after their template share a name, so the lowest id among them is returned.
    for (size_t i = 0; i < actors.size(); ++i) {
        if (actors[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Board
