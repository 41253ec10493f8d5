// Drawing a map's layers cell by cell and writing them as a Tiled map with the shipped tileset.
#include "game/Generator/MapCanvas.h"

#include <nlohmann/json.hpp>

namespace Generator {

namespace {

// Keeps a map as parallel row-major arrays, one per layer, beside arrays for taken cells,
// crossings and route blockers. A vehicle is checked first: CanPlaceVehicle tests its cells,
// FrontRoute traces its way with this canvas as the road grid, and LeavesMap and RouteClear judge
// the result. The Place methods then write codes without repeating those checks, so callers must
// ask beforehand. Json turns the five layers into text and leaves the bookkeeping arrays out.
nlohmann::json TileLayer(const char* name, int id, const std::vector<std::int64_t>& data, int w,
                         int h) {
    return {{"data", data},        {"height", h},     {"id", id},   {"name", name}, {"opacity", 1},
            {"type", "tilelayer"}, {"visible", true}, {"width", w}, {"x", 0},       {"y", 0}};
}

}  // namespace

MapCanvas::MapCanvas(int width, int height)
    : width_(width),
      height_(height),
      background_(static_cast<size_t>(width * height), 0),
      decorate_(background_.size(), 0),
      road_(background_.size(), 0),
      cars_(background_.size(), 0),
      route_(background_.size(), 0),
      taken_(background_.size(), false),
      crossing_(background_.size(), false),
      blockers_(background_.size(), kNoBlocker) {}

// A pad is not a road here, although HasTile counts it; cells outside the map answer false.
bool MapCanvas::IsRoad(int c, int r) const {
    return Inside(c, r) && road_[At(c, r)] == kRoad;
}

bool MapCanvas::IsFree(int c, int r) const {
    return Inside(c, r) && !taken_[At(c, r)];
}

bool MapCanvas::HasRoadNeighbour(int c, int r) const {
    for (int facing = 0; facing < 4; ++facing) {
        auto [dc, dr] = Step(facing);
        if (IsRoad(c + dc, r + dr)) return true;
    }
    return false;
}

void MapCanvas::SetRoad(int c, int r, bool road) {
    if (Inside(c, r)) road_[At(c, r)] = road ? kRoad : 0;
}

std::vector<MapCanvas::Cell> MapCanvas::RoadCells() const {
    std::vector<Cell> cells;
    for (int r = 0; r < height_; ++r)
        for (int c = 0; c < width_; ++c)
            if (IsRoad(c, r)) cells.push_back({c, r});
    return cells;
}

// Board y grows upwards while rows grow downwards, with the origin near the middle. On an 8 by 10
// map, file cell (0, 0) becomes (-4, 5), and ToFile turns it back into (0, 0). Both must use the
// same integer halves, or odd sizes would shift by a cell.
Board::Cell MapCanvas::ToBoard(int c, int r) const {
    return {c - width_ / 2, (height_ - r) - height_ / 2, 0};
}

MapCanvas::Cell MapCanvas::ToFile(const Board::Cell& cell) const {
    return {cell.x + width_ / 2, height_ - height_ / 2 - cell.y};
}

bool MapCanvas::HasTile(const Board::Cell& cell) const {
    auto [c, r] = ToFile(cell);
    return Inside(c, r) && road_[At(c, r)] != 0;
}

std::int64_t MapCanvas::FacingFlags(int facing) {
    switch (facing) {
        case Right:
            return kH | kD;
        case Left:
            return kV | kD;
        case Bottom:
            return kH | kV;
        default:
            return 0;  // Top
    }
}

MapCanvas::Cell MapCanvas::Step(int facing) {
    switch (facing) {
        case Right:
            return {1, 0};
        case Top:
            return {0, -1};
        case Left:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

Board::ePath MapCanvas::PathOf(std::int64_t arrow) {
    // Unmirrored turn arrows turn right; the generator mirrors with H alone.
    bool mirrored = (arrow & kH) != 0;
    // The mask drops the three flip bits, leaving the tile code: kTurnArrow with kH reduces to 11
    // and, being mirrored, gives TurnLeft.
    switch (arrow & 0x1FFFFFFF) {
        case kTurnArrow:
            return mirrored ? Board::ePath::TurnLeft : Board::ePath::TurnRight;
        case kUTurnArrow:
            return mirrored ? Board::ePath::TurnUShapeLeft : Board::ePath::TurnUShapeRight;
        default:
            return Board::ePath::Forward;
    }
}

std::vector<MapCanvas::Cell> MapCanvas::VehicleCells(int c, int r, int facing, int length) {
    // Left- and Bottom-facing vehicles are placed back from their code cell, so every vehicle
    // reaches to the right or upwards from the cell that carries its code.
    bool horizontal = facing == Right || facing == Left;
    std::vector<Cell> cells;
    // Length 2 at (4, 6) covers (4, 6) and (5, 6) when horizontal, (4, 6) and (4, 5) when
    // vertical.
    for (int k = 0; k < length; ++k)
        cells.push_back(horizontal ? Cell{c + k, r} : Cell{c, r - k});
    return cells;
}

bool MapCanvas::CanPlaceVehicle(int c, int r, int facing, int length) const {
    for (auto [cc, rr] : VehicleCells(c, r, facing, length)) {
        // The top row lies under the moves counter and the bottom two under the banner of
        // later levels: a vehicle parked there could not be tapped.
        if (rr < 1 || rr > height_ - 3) return false;
        if (!IsRoad(cc, rr) || !IsFree(cc, rr)) return false;
    }
    return true;
}

std::vector<Board::RouteEntry> MapCanvas::FrontRoute(int c, int r, int facing, int length,
                                                     std::int64_t arrow) const {
    std::vector<Cell> body = VehicleCells(c, r, facing, length);
    // Cells are listed from the code cell onwards, so the front is the last one for Right and Top
    // but the first for Left and Bottom. Length must be at least 1, as an empty body has neither.
    Cell front = (facing == Right || facing == Top) ? body.back() : body.front();
    return Board::BuildRoute(*this, ToBoard(front.first, front.second),
                             static_cast<Board::eRotation>(facing), PathOf(arrow), true);
}

bool MapCanvas::LeavesMap(const std::vector<Board::RouteEntry>& route) const {
    if (route.empty()) return false;
    const Board::RouteEntry& last = route.back();
    // One step beyond the last cell decides: on a map 8 wide, a route ending in column 7 facing
    // Right steps to column 8, which is outside.
    auto [c, r] = ToFile(Board::StepCell(last.cell, last.rotation, 1));
    return !Inside(c, r);
}

bool MapCanvas::RouteClear(const std::vector<Board::RouteEntry>& route, bool throughRocks) const {
    // Starts at 1 because cell 0 is the vehicle's own front. Only blockers_ counts here, so cells
    // merely taken, such as a light or a crossing, do not stop a route.
    for (size_t i = 1; i < route.size(); ++i) {
        auto [c, r] = ToFile(route[i].cell);
        if (!Inside(c, r)) continue;
        Blocker b = blockers_[At(c, r)];
        if (b == kVehicleBody || b == kReserved || (b == kRockHere && !throughRocks)) return false;
    }
    return true;
}

void MapCanvas::PlaceVehicle(std::int64_t code, int c, int r, int facing, int length,
                             std::int64_t arrow) {
    // Every body cell blocks later routes, but only the code cell gets a tile, so the map holds
    // one code per vehicle.
    for (auto [cc, rr] : VehicleCells(c, r, facing, length)) {
        Take(cc, rr);
        if (Inside(cc, rr)) blockers_[At(cc, rr)] = kVehicleBody;
    }
    cars_[At(c, r)] = code | FacingFlags(facing);
    // Zero leaves the route layer as it was rather than clearing it.
    if (arrow) route_[At(c, r)] = arrow;
}

void MapCanvas::PlaceActor(std::int64_t code, int c, int r, std::int64_t arrow) {
    Take(c, r);
    // Compares the whole code, so only a rock without facing flags is recorded as a blocker.
    if (code == kRock) blockers_[At(c, r)] = kRockHere;
    cars_[At(c, r)] = code;
    if (arrow) route_[At(c, r)] = arrow;
}

void MapCanvas::PlaceArrow(int c, int r, std::int64_t arrow) {
    Take(c, r);
    route_[At(c, r)] = arrow;
}

// Changes only the blocker, not taken_; a cell that must also refuse placement needs Take as well.
void MapCanvas::Reserve(int c, int r) {
    if (Inside(c, r)) blockers_[At(c, r)] = kReserved;
}

void MapCanvas::MarkCrossing(int c, int r) {
    if (Inside(c, r)) crossing_[At(c, r)] = true;
}

void MapCanvas::PlacePad(int c, int r) {
    Take(c, r);
    // Overwrites the road code, so the cell drops out of RoadCells while remaining a tile for the
    // route builder.
    road_[At(c, r)] = kPad;
    decorate_[At(c, r)] = 0;
}

void MapCanvas::SetDecoration(int c, int r, std::int64_t code) {
    decorate_[At(c, r)] = code;
}

void MapCanvas::Take(int c, int r) {
    if (Inside(c, r)) taken_[At(c, r)] = true;
}

std::string MapCanvas::Json() const {
    const int w = width_, h = height_;
    // Layer ids 1 to 5 are used, hence nextlayerid 6. With firstgid 1 the cell codes are written
    // directly as global tile ids, flip flags included; 64-bit storage keeps ids with the kH bit
    // positive.
    nlohmann::json map = {
        {"compressionlevel", -1},
        {"height", h},
        {"infinite", false},
        {"layers",
         {TileLayer("Background", 1, background_, w, h), TileLayer("Decorate", 2, decorate_, w, h),
          TileLayer("Road", 3, road_, w, h), TileLayer("Car", 4, cars_, w, h),
          TileLayer("Route", 5, route_, w, h)}},
        {"nextlayerid", 6},
        {"nextobjectid", 1},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"tiledversion", "1.10.2"},
        {"tileheight", 32},
        {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/unjam.tsx"}}}},
        {"tilewidth", 32},
        {"type", "map"},
        {"version", "1.10"},
        {"width", w}};
    return map.dump();
}

}  // namespace Generator
