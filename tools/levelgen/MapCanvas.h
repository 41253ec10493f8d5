// One map being drawn: its five Tiled layers, which cells are spoken for, the street grid, and
// the Tiled JSON it becomes. Columns and rows are file coordinates (row 0 at the top).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class MapCanvas {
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
    static constexpr std::int64_t kBurningHouse = 25;
    static constexpr std::int64_t kH = 0x80000000LL;
    static constexpr std::int64_t kV = 0x40000000LL;
    static constexpr std::int64_t kD = 0x20000000LL;

    // Facings as the game numbers them.
    enum Facing : int { Right = 0, Top = 1, Left = 2, Bottom = 3 };

    MapCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<int>& Rows() const { return rows_; }
    const std::vector<int>& Columns() const { return columns_; }

    // Streets on every second or third row and column, then houses, trees, shops and parks on
    // some of the cells between them.
    void DrawStreets(std::mt19937& random);

    bool Inside(int c, int r) const { return c >= 0 && c < width_ && r >= 0 && r < height_; }
    bool IsRoad(int c, int r) const;
    bool IsFree(int c, int r) const;  // inside and not spoken for
    bool HasRoadNeighbour(int c, int r) const;

    // Facing flags of an actor tile drawn pointing up (rotations by H, V and D).
    static std::int64_t FacingFlags(int facing);
    // One cell along a facing, in file coordinates.
    static Cell Step(int facing);

    // The cells a vehicle covers when its Car-layer code stands at (c, r): facing Right or Top
    // it reaches forward from there, facing Left or Bottom the code marks its front.
    static std::vector<Cell> VehicleCells(int c, int r, int facing, int length);
    bool CanPlaceVehicle(int c, int r, int facing, int length) const;
    // Places the vehicle, with an optional route arrow (0 for none) on its code cell.
    void PlaceVehicle(std::int64_t code, int c, int r, int facing, int length,
                      std::int64_t arrow = 0);
    // The road cells ahead of a vehicle's front, driving straight, to the edge of the map.
    std::vector<Cell> StraightRoute(int c, int r, int facing, int length) const;

    // A one-cell actor (rock, light, fire-fighting position, pedestrian) and its arrow.
    void PlaceActor(std::int64_t code, int c, int r, std::int64_t arrow = 0);
    void PlaceArrow(int c, int r, std::int64_t arrow);
    void PlacePad(int c, int r);
    void SetDecoration(int c, int r, std::int64_t code);
    void Take(int c, int r);

    std::string Json() const;

private:
    size_t At(int c, int r) const { return static_cast<size_t>(r * width_ + c); }

    int width_;
    int height_;
    std::vector<std::int64_t> background_, decorate_, road_, cars_, route_;
    std::vector<bool> taken_;
    std::vector<int> rows_, columns_;
};
