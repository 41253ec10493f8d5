// Test helper: a Tiled map written cell by cell in board coordinates, as JSON text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Utils/Rotation.h"

namespace Engine::Testing {

// Builds a map in memory and turns it into Tiled-style JSON. Cells are addressed in board
// coordinates, with y growing upwards, and stored row by row from the top, as Tiled expects. The
// drawing helpers all write through Set, so a cell off the map is silently skipped and a later
// write to the same layer and cell replaces the earlier one. Json can be called at any point and
// reflects the cells written so far.
class MapBuilder {
public:
    // Tiled keeps a tile's horizontal, vertical and diagonal flips in the top bits of its number,
    // so they can be OR-ed onto a small tile code.
    static constexpr std::uint32_t H = 0x80000000u;
    static constexpr std::uint32_t V = 0x40000000u;
    static constexpr std::uint32_t D = 0x20000000u;

    MapBuilder(int width, int height) : width_(width), height_(height) {
        for (const char* name : {"Background", "Decorate", "Road", "Car", "Route"})
            layers_[name].assign(static_cast<size_t>(width * height), 0);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Integer division fixes where the origin falls: a 4 by 4 map spans x -2..1 and y -1..2, a 5
    // by 5 map x -2..2 and y -1..3.
    int MinX() const { return -(width_ / 2); }
    int MaxX() const { return width_ - 1 - width_ / 2; }
    int MaxY() const { return height_ - height_ / 2; }
    int MinY() const { return MaxY() - height_ + 1; }

    // The value at board cell (x, y) of a layer; false when the cell is off the map.
    bool Set(const std::string& layer, int x, int y, std::uint32_t value) {
        int column = x + width_ / 2;
        // Row 0 is the top: with height 4, y = 2 gives row 0 and y = -1 gives row 3.
        int row = height_ - height_ / 2 - y;
        if (column < 0 || column >= width_ || row < 0 || row >= height_) return false;
        layers_[layer][static_cast<size_t>(row * width_ + column)] = value;
        return true;
    }
    // Off the map this gives 0, the same as an empty cell. The result still carries the flip bits.
    std::uint32_t Get(const std::string& layer, int x, int y) const {
        int column = x + width_ / 2;
        int row = height_ - height_ / 2 - y;
        if (column < 0 || column >= width_ || row < 0 || row >= height_) return 0;
        return static_cast<std::uint32_t>(
            layers_.at(layer)[static_cast<size_t>(row * width_ + column)]);
    }
    void Road(int x, int y) { Set("Road", x, y, 3); }
    void Pad(int x, int y) { Set("Road", x, y, 2); }
    // Both ends are included; x0 greater than x1 draws nothing.
    void RoadRow(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            Road(x, y);
    }
    void RoadColumn(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            Road(x, y);
    }
    // An actor code facing a straight direction.
    void Actor(int x, int y, std::uint32_t code, Corvane::eRotation facing) {
        // Code 5 facing Right is stored as 0xA0000005.
        Set("Car", x, y, code | FacingFlags(facing));
    }
    // A route arrow (6 straight, 10 U-turn, 11 turn) pointing d, mirrored or not.
    void Arrow(int x, int y, std::uint32_t code, Corvane::eRotation d, bool flip) {
        Set("Route", x, y, code | ArrowFlags(d, flip));
    }

    static std::uint32_t FacingFlags(Corvane::eRotation facing) {
        switch (facing) {
            case Corvane::eRotation::Left:
                return V | D;
            case Corvane::eRotation::Right:
                return H | D;
            case Corvane::eRotation::Bottom:
                return H | V;
            default:
                return 0;
        }
    }
    static std::uint32_t ArrowFlags(Corvane::eRotation d, bool flip) {
        using R = Corvane::eRotation;
        // Mirroring toggles H on the unmirrored flags, which match FacingFlags for the four
        // straight directions.
        if (d == R::Top) return flip ? H : 0;
        if (d == R::Right) return flip ? D : H | D;
        if (d == R::Bottom) return flip ? V : H | V;
        return flip ? H | V | D : V | D;  // Left
    }

    std::string Json() const {
        nlohmann::json map = {{"width", width_},
                              {"height", height_},
                              {"tilewidth", 64},
                              {"tileheight", 64},
                              {"layers", nlohmann::json::array()}};
        int id = 1;
        // The explicit list sets the layer order; iterating the map would give alphabetical order.
        for (const char* name : {"Background", "Decorate", "Road", "Car", "Route"}) {
            map["layers"].push_back({{"name", name},
                                     {"id", id++},
                                     {"type", "tilelayer"},
                                     {"width", width_},
                                     {"height", height_},
                                     {"data", layers_.at(name)}});
        }
        return map.dump();
    }

private:
    int width_;
    int height_;
    // 64-bit values keep a number with H set positive in the JSON.
    std::map<std::string, std::vector<std::int64_t>> layers_;
};

}  // namespace Engine::Testing
