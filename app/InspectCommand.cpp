// The inspect output: grid cells, actors with their routes, decorations.
#include "app/InspectCommand.h"

#include <algorithm>

#include "app/BoardSession.h"
#include "engine/Core/JsonText.h"
#include "engine/Grid/Tilemap.h"
#include "engine/platform/gl/Screenshot.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/PosFireFighting/PosFireFightingBehavior.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Managers/PuzzleCarManager.h"

using nlohmann::ordered_json;

namespace {

// Turns a built board into JSON and, on request, a picture. RunInspect owns the session and calls
// DescribeBoard only after a successful load, because DescribeBoard dereferences the board without
// a check. DescribeBoard sorts the road cells by tile, passes each actor list through AddActors to
// ActorJson, and adds the decorations last. The ordered JSON type keeps keys in the order they are
// assigned, so moving an assignment changes the printed output.
ordered_json CellJson(const Engine::Vector3Int& c) {
    return ordered_json::array({c.x, c.y});
}

const char* AnchorTypeName(AnchorBehaviour::TypeAnchor t) {
    switch (t) {
        case AnchorBehaviour::TypeAnchor::First:
            return "First";
        case AnchorBehaviour::TypeAnchor::Middle:
            return "Middle";
        case AnchorBehaviour::TypeAnchor::Last:
            return "Last";
    }
    // Reached only by a value outside the three named ones; the switch has no default.
    return "Unknown";
}

// One layout serves every kind of actor, so readers find the same keys on a traffic light as on a
// car.
ordered_json ActorJson(PuzzleCarManager& board, ObjectCarBehaviour& actor) {
    ordered_json a;
    a["type"] = ObjectCarBehaviour::TypeName(actor.Type());
    a["name"] = actor.gameObject().Name();
    a["cell"] = CellJson(actor.mapCell);
    a["direction"] = Corvane::RotationName(actor.MoveDirection);
    a["path"] = ObjectCarBehaviour::PathName(actor.MovePath);
    a["totalStep"] = actor.TotalMoveStep();
    // The board can answer the passing question only for a CarBehaviour; for other actors the cast
    // gives null and canPass is false.
    auto* vehicle = dynamic_cast<CarBehaviour*>(&actor);
    a["canPass"] = vehicle ? board.IsCarCanPass(vehicle) : false;
    a["finished"] = actor.isFinish;
    ordered_json anchors = ordered_json::array();
    // An actor without a movement part still gets the anchors key, with an empty array.
    if (actor.Movement) {
        for (AnchorBehaviour* anchor : actor.Movement->ListAnchors) {
            ordered_json route = ordered_json::array();
            for (const TilePath& entry : anchor->GetListTilePath()) {
                route.push_back(CellJson(entry.TileInGrid));
            }
            // A braced list whose items are all pairs starting with a string becomes a JSON
            // object, here with the keys type and route.
            anchors.push_back({{"type", AnchorTypeName(anchor->typeAnchor)}, {"route", route}});
        }
    }
    a["anchors"] = anchors;
    return a;
}

// Appends to out, so several lists can share one array. T must derive from ObjectCarBehaviour, and
// null entries are skipped.
template <class T>
void AddActors(PuzzleCarManager& board, const std::vector<T*>& list, ordered_json& out) {
    for (T* actor : list) {
        if (actor) out.push_back(ActorJson(board, *actor));
    }
}

}  // namespace

ordered_json DescribeBoard(BoardSession& session) {
    PuzzleCarManager& board = *session.Board();
    ordered_json j;
    j["width"] = session.Map().width;
    j["height"] = session.Map().height;
    ordered_json roads = ordered_json::array(), pads = ordered_json::array();
    for (const Engine::Vector3Int& cell : board.TileRoad->GetUsedCells()) {
        const Engine::Tile* tile = board.TileRoad->GetTile(cell);
        // Tiles are told apart by address, not by content: the board owns one pad tile and one
        // road tile that the cells point to. A cell with another tile goes into neither list.
        if (tile == &board.padTile) {
            pads.push_back(CellJson(cell));
        } else if (tile == &board.roadTile) {
            roads.push_back(CellJson(cell));
        }
    }
    j["roads"] = roads;
    j["pads"] = pads;
    ordered_json actors = ordered_json::array();
    // The order of these calls is the order of actors in the output: cars first, fire-fighting
    // positions last.
    AddActors(board, board.ListCars, actors);
    AddActors(board, board.ListPedestrians, actors);
    AddActors(board, board.Listhelicopters, actors);
    AddActors(board, board.ListObstacles, actors);
    AddActors(board, board.ListTrafficLight, actors);
    AddActors(board, board.ListPosFireFighting, actors);
    j["actors"] = actors;
    ordered_json decorations = ordered_json::array();
    // Without a gameplay root the decorations key is still written, as an empty array.
    if (board.RootGameplay) {
        for (DecorateBehaviour* d :
             board.RootGameplay->GetComponentsInChildren<DecorateBehaviour>(true)) {
            // Decorations are given by their transform's three coordinates, unlike actors, which
            // are given by a two-number cell.
            Engine::Vector3 p = d->transform().Position();
            decorations.push_back({{"tileID", d->tileID},
                                   {"name", d->gameObject().Name()},
                                   {"position", ordered_json::array({p.x, p.y, p.z})}});
        }
    }
    j["decorations"] = decorations;
    return j;
}

// Returns 1 both when the map fails to load and when the picture cannot be saved, and 0 otherwise.
int RunInspect(const std::string& mapPath, std::ostream& out, std::ostream& err,
               const std::string& pngPath) {
    BoardSession session;
    std::string error;
    if (!session.Load(mapPath, error)) {
        err << "unjam inspect: " << error << "\n";
        return 1;
    }
    // Printed before the drawing starts, so a failed picture still leaves the full JSON in out.
    out << Engine::JsonText(DescribeBoard(session)) << "\n";
    if (pngPath.empty()) return 0;
    if (!Engine::Screenshot::Save(session.scene(), Engine::Screenshot::kDefaultWidth,
                                  Engine::Screenshot::kDefaultHeight, pngPath, error)) {
        err << "unjam inspect: " << pngPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}
