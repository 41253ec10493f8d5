// Drawing a map's layers cell by cell and writing them as a Tiled map with the shipped tileset.
#include "tools/levelgen/MapCanvas.h"

#include "engine/Core/JsonText.h"

#include <nlohmann/json.hpp>

namespace {

// Builds a street map in memory as five layers of equal size, stored row by row, and turns them
// into Tiled JSON. DrawStreets comes first, since CanPlaceVehicle, StraightRoute and
// HasRoadNeighbour read the road layer it fills. The Place methods then write codes into the car,
// route or road layer and mark cells in taken_, which IsFree consults so that later pieces keep
// clear. They don't test whether a cell is free, so the caller asks first and passes cells inside
// the map. Json only reads the layers.
nlohmann::json TileLayer(const char* name, int id, const std::vector<std::int64_t>& data, int w,
                         int h) {
    return {{"data", data},        {"height", h},     {"id", id},   {"name", name}, {"opacity", 1},
            {"type", "tilelayer"}, {"visible", true}, {"width", w}, {"x", 0},       {"y", 0}};
}

}  // namespace

// The other layers take their size from background_, so it must stay declared before them in the
// class: members are initialised in declaration order.
MapCanvas::MapCanvas(int width, int height)
    : width_(width),
      height_(height),
      background_(static_cast<size_t>(width * height), 0),
      decorate_(background_.size(), 0),
      road_(background_.size(), 0),
      cars_(background_.size(), 0),
      route_(background_.size(), 0),
      taken_(background_.size(), false) {}

void MapCanvas::DrawStreets(std::mt19937& random) {
    // Starting at 1 and stopping before height_ - 1 keeps a street from running along the outer
    // rows. A step of 2 or 3 leaves one or two cells between streets, as in 1, 3, 6.
    for (int r = 1; r < height_ - 1; r += 2 + static_cast<int>(random() % 2))
        rows_.push_back(r);
    for (int c = 1; c < width_ - 1; c += 2 + static_cast<int>(random() % 2))
        columns_.push_back(c);
    for (int r : rows_)
        for (int c = 0; c < width_; ++c)
            road_[At(c, r)] = kRoad;
    for (int c : columns_)
        for (int r = 0; r < height_; ++r)
            road_[At(c, r)] = kRoad;
    for (size_t i = 0; i < road_.size(); ++i) {
        // The second draw happens only for a non-road cell that passed the first, so the order of
        // calls decides which map a seed gives. The codes run from 20 to 24.
        if (road_[i] == 0 && random() % 3 == 0) decorate_[i] = 20 + static_cast<int>(random() % 5);
    }
}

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

// The flags sit above the code's own bits, so a plain OR joins them: a car (4) facing Right
// becomes 0xA0000004. Tiled applies the diagonal flip before H and V, which makes D with H a
// quarter turn clockwise.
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

std::vector<MapCanvas::Cell> MapCanvas::VehicleCells(int c, int r, int facing, int length) {
    // Left- and Bottom-facing vehicles are placed back from their code cell, so every vehicle
    // reaches to the right or upwards from the cell that carries its code.
    bool horizontal = facing == Right || facing == Left;
    std::vector<Cell> cells;
    for (int k = 0; k < length; ++k)
        cells.push_back(horizontal ? Cell{c + k, r} : Cell{c, r - k});
    return cells;
}

bool MapCanvas::CanPlaceVehicle(int c, int r, int facing, int length) const {
    for (auto [cc, rr] : VehicleCells(c, r, facing, length)) {
        if (!IsRoad(cc, rr) || !IsFree(cc, rr)) return false;
    }
    return true;
}

void MapCanvas::PlaceVehicle(std::int64_t code, int c, int r, int facing, int length,
                             std::int64_t arrow) {
    for (auto [cc, rr] : VehicleCells(c, r, facing, length))
        Take(cc, rr);
    cars_[At(c, r)] = code | FacingFlags(facing);
    if (arrow) route_[At(c, r)] = arrow;
}

// Needs a length of at least 1, as the body must have a front cell. A car of length 2 at (4, 5)
// facing Right covers columns 4 and 5, so its route starts at column 6; facing Left it starts at
// column 3. Taken cells don't end the route, but a pad or a cell without road does.
std::vector<MapCanvas::Cell> MapCanvas::StraightRoute(int c, int r, int facing, int length) const {
    std::vector<Cell> body = VehicleCells(c, r, facing, length);
    auto [dc, dr] = Step(facing);
    // The front is the body cell furthest along the facing.
    Cell front = (facing == Right || facing == Top) ? body.back() : body.front();
    std::vector<Cell> route;
    for (int cc = front.first + dc, rr = front.second + dr; IsRoad(cc, rr); cc += dc, rr += dr)
        route.push_back({cc, rr});
    return route;
}

void MapCanvas::PlaceActor(std::int64_t code, int c, int r, std::int64_t arrow) {
    Take(c, r);
    cars_[At(c, r)] = code;
    if (arrow) route_[At(c, r)] = arrow;
}

void MapCanvas::PlaceArrow(int c, int r, std::int64_t arrow) {
    Take(c, r);
    route_[At(c, r)] = arrow;
}

// Overwriting the road code makes IsRoad false here, so routes and vehicle checks made later stop
// at the pad.
void MapCanvas::PlacePad(int c, int r) {
    Take(c, r);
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
    return Engine::JsonText(map);
}
