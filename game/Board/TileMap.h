// The records a map file (Tiled JSON) is read into, the cell-value flags, and the reader.
// Part of the pure board model: the scene and the tools read maps through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Utils/Rotation.h"

namespace Board {

struct Tileset {
    int firstgid = 0;
    std::string source;
};

struct Layer {
    std::vector<std::int64_t> data;  // row by row from the top row, left to right
    int height = 0;
    int id = 0;
    std::string name;
    float opacity = 0.0f;
    std::string type;
    bool visible = false;
    int width = 0;
    int x = 0;
    int y = 0;
};

struct TileMap {
    int height = 0;
    std::vector<Layer> layers;
    int tileheight = 0;
    std::vector<Tileset> tilesets;
    int tilewidth = 0;
    int width = 0;

    // The first layer with this exact name, or null.
    const Layer* FindLayer(const std::string& name) const;

    // The largest map side; a board is at most this many cells wide and high.
    static constexpr int kMaxSide = 256;

    // Reads a map file. Keys map to fields by name; unknown keys are ignored; missing keys keep
    // the defaults. Returns nullopt (with the reason in error) for text that is not a JSON
    // object, has values of the wrong type, a width or height outside 1 to kMaxSide, or a layer
    // whose data does not hold exactly width × height cells.
    static std::optional<TileMap> Parse(const std::string& text, std::string& error);
};

// The arrow kept for every arrow cell of the route layer.
struct ArrowParseData {
    Corvane::eRotation Rotation = Corvane::eRotation::Top;
    bool isFlip = false;
    bool operator==(const ArrowParseData&) const = default;  // IsEquap
};

// A decoded cell value: the three mirror flags of the low 32 bits and the kind code.
struct CellValue {
    static constexpr std::uint32_t FLIPPED_HORIZONTALLY_FLAG = 0x80000000u;
    static constexpr std::uint32_t FLIPPED_VERTICALLY_FLAG = 0x40000000u;
    static constexpr std::uint32_t FLIPPED_DIAGONALLY_FLAG = 0x20000000u;

    bool H = false;
    bool V = false;
    bool D = false;
    std::uint32_t code = 0;

    static CellValue Decode(std::int64_t raw);  // bits above 31 are ignored
};

}  // namespace Board
