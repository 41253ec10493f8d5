// One map being drawn: its five Tiled layers, which cells are spoken for, and the Tiled JSON it
// becomes. Columns and rows are file coordinates (row 0 at the top); as a road grid it answers
// in board cells, so the model's own route builder can trace a vehicle before it is placed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/Board/BoardTypes.h"
#include "game/Board/RoadGrid.h"

namespace Generator {

class MapCanvas : public Board::RoadGrid {
public:
    using Cell = std::pair<int, int>;  // (column, row)

    // Cell codes of the map format.
    static constexpr std::int64_t kPad = 2;
    static constexpr std::int64_t kRoad = 3;
    static constexpr std::int64_t kCar = 4;
    static constexpr std::int64_t kBulldozer = 5;
    static constexpr std::int64_t kStraightArrow = 6;
    static constexpr std::int64_t kTrafficLight = 7;
    static constexpr std::int64_t kPedestrian = 8;
    static constexpr std::int64_t kUTurnArrow = 10;
    static constexpr std::int64_t kTurnArrow = 11;
    static constexpr std::int64_t kRock = 13;
    static constexpr std::int64_t kFirePosition = 16;
    static constexpr std::int64_t kContainer = 53;
    static constexpr std::int64_t kFireTruck = 54;
    static constexpr std::int64_t kRedHouse = 20;
    static constexpr std::int64_t kBlueHouse = 21;
    static constexpr std::int64_t kTree = 22;
    static constexpr std::int64_t kShop = 23;
    static constexpr std::int64_t kPark = 24;
    static constexpr std::int64_t kBurningHouse = 25;
    static constexpr std::int64_t kH = 0x80000000LL;
    static constexpr std::int64_t kV = 0x40000000LL;
    static constexpr std::int64_t kD = 0x20000000LL;

    // Facings as the game numbers them.
    enum Facing : int { Right = 0, Top = 1, Left = 2, Bottom = 3 };

    MapCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    bool Inside(int c, int r) const { return c >= 0 && c < width_ && r >= 0 && r < height_; }
    bool IsRoad(int c, int r) const;
    bool IsFree(int c, int r) const;  // inside and not spoken for
    bool HasRoadNeighbour(int c, int r) const;
    void SetRoad(int c, int r, bool road);
    std::vector<Cell> RoadCells() const;

    // Board cells of file cells and back, as the map reader places them.
    Board::Cell ToBoard(int c, int r) const;
    Cell ToFile(const Board::Cell& cell) const;
    bool HasTile(const Board::Cell& cell) const override;
    bool IsWalkable(const Board::Cell& cell) const override { return HasTile(cell); }

    // Facing flags of an actor tile drawn pointing up (rotations by H, V and D).
    static std::int64_t FacingFlags(int facing);
    // One cell along a facing, in file coordinates.
    static Cell Step(int facing);
    static Board::ePath PathOf(std::int64_t arrow);  // the route shape an arrow gives a vehicle

    // The cells a vehicle covers when its Car-layer code stands at (c, r): facing Right or Top
    // it reaches forward from there, facing Left or Bottom the code marks its front.
    static std::vector<Cell> VehicleCells(int c, int r, int facing, int length);
    bool CanPlaceVehicle(int c, int r, int facing, int length) const;
    // The route the vehicle's front would drive, traced by the model's route builder.
    std::vector<Board::RouteEntry> FrontRoute(int c, int r, int facing, int length,
                                              std::int64_t arrow) const;
    // The route ends on the map's edge heading out: the vehicle really leaves the city.
    bool LeavesMap(const std::vector<Board::RouteEntry>& route) const;
    // Nothing that blocks stands on the route beyond its first cell (a bulldozer drives through
    // rocks). A vehicle placed only where this holds can always leave before those placed
    // earlier, so every map drawn that way has a solution.
    bool RouteClear(const std::vector<Board::RouteEntry>& route, bool throughRocks) const;
    // A cell no vehicle placed later may drive over (the fire truck's position).
    void Reserve(int c, int r);
    // Places the vehicle, with an optional route arrow (0 for none) on its code cell.
    void PlaceVehicle(std::int64_t code, int c, int r, int facing, int length,
                      std::int64_t arrow = 0);

    // A one-cell actor (rock, light, fire-fighting position, pedestrian) and its arrow.
    void PlaceActor(std::int64_t code, int c, int r, std::int64_t arrow = 0);
    void PlaceArrow(int c, int r, std::int64_t arrow);
    // The cells a pedestrian walks over; vehicles do not start right before them.
    void MarkCrossing(int c, int r);
    bool IsCrossing(int c, int r) const { return Inside(c, r) && crossing_[At(c, r)]; }
    void PlacePad(int c, int r);
    void SetDecoration(int c, int r, std::int64_t code);
    std::int64_t Decoration(int c, int r) const { return decorate_[At(c, r)]; }
    void Take(int c, int r);

    std::string Json() const;

private:
    size_t At(int c, int r) const { return static_cast<size_t>(r * width_ + c); }

    int width_;
    int height_;
    std::vector<std::int64_t> background_, decorate_, road_, cars_, route_;
    std::vector<bool> taken_;
    std::vector<bool> crossing_;
    enum Blocker : std::uint8_t { kNoBlocker, kVehicleBody, kRockHere, kReserved };
    std::vector<Blocker> blockers_;
};

}  // namespace Generator
