// The board as data: the layout a map builds (road cells, actors with their cells and routes,
// the clocks of lights and pedestrians) shared by every state of that map, and the small
// copyable state a tap changes (who has gone, moves, the pedestrians' walks).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Board/BoardTypes.h"
#include "game/Board/RoadGrid.h"

namespace Board {

// One actor as the map builds it. Its index in Layout::actors is its id everywhere in the
// model; actors come in the order the board creates them (pads' helicopters first, then the
// Car layer in file order), which is also the order they move in within a frame.
struct ActorInfo {
    ObjectType type = ObjectType::Car;
    std::string name;  // the scene object's name: vehicles and fire positions "Car(2, -1, 0)"
    Cell mapCell;      // the map entry that made it (a helicopter's pad)
    eRotation facing = eRotation::Right;
    ePath path = ePath::Forward;
    int totalStep = 1;          // pedestrians: cells of the walk, its own included
    std::vector<Cell> anchors;  // the cells it stands on, rear first; the last one is the front
    // Vehicles: each anchor's route, rear first. Pedestrians: one walk, own cell first.
    std::vector<std::vector<RouteEntry>> routes;
    int initFrame = 0;  // board frame (≤ 0) at which its own initialisation ended

    const std::vector<RouteEntry>& FrontRoute() const { return routes.back(); }
};

enum class TileKind : std::uint8_t { None, Road, Pad };

// Everything a map fixes; states share it.
class Layout : public RoadGrid {
public:
    int width = 0;
    int height = 0;
    std::vector<Cell> roads;  // in map order, a cell once
    std::vector<Cell> pads;
    std::vector<ActorInfo> actors;
    // Indices into actors by kind, in the scene's list order.
    std::vector<int> vehicles, pedestrians, helicopters, rocks, lights, firePositions;

    // A width × height grid of tile kinds, one byte a cell; every cell off the map is None.
    void SetSize(int mapWidth, int mapHeight);
    TileKind Tile(const Cell& cell) const;
    void SetTile(const Cell& cell, TileKind kind);

    bool HasTile(const Cell& cell) const override { return Tile(cell) != TileKind::None; }
    bool IsWalkable(const Cell& cell) const override { return HasTile(cell); }
    const ActorInfo& Actor(int id) const { return actors[static_cast<size_t>(id)]; }
    // The actor id of a scene object name, or -1.
    int Find(const std::string& name) const;

private:
    // Index into grid_ of a cell on the map, or -1; the map is centred as the board lays it.
    int IndexOf(const Cell& cell) const;
    std::vector<TileKind> grid_;
};

// A board at rest between taps. Copy it freely: the layout is shared, the rest is small.
struct State {
    std::shared_ptr<const Layout> layout;
    std::vector<std::uint8_t> gone;  // per actor: left, lifted, cleared, run over
    int movesLeft = -1;              // -1: unlimited
    int movesSpent = 0;
    int frame = 0;  // board frames since the build ended
    // Per pedestrian (Layout::pedestrians order): the frame its current walk began.
    std::vector<int> walkStart;
    bool pedestrianHit = false;  // the attempt ended under a vehicle (until revived)
    bool rescued = false;        // a fire truck reached its fire-fighting position

    bool IsGone(int id) const { return gone[static_cast<size_t>(id)] != 0; }
    const ActorInfo& Actor(int id) const { return layout->Actor(id); }
};

// Reading a map: the state, or every reason it cannot be built.
struct BuildResult {
    std::optional<State> state;
    std::vector<std::string> errors;    // empty when built
    std::vector<std::string> warnings;  // codes skipped, as the board logs them
};

struct TileMap;
// Builds the board a map file describes, with the move budget (-1 unlimited).
BuildResult BuildState(const TileMap& map, int moves = -1);
BuildResult BuildState(const std::string& mapText, int moves = -1);

}  // namespace Board
