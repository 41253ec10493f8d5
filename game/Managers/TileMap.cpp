// Map file records: cell-value decoding and layer look-up (the JSON reader comes with the board).
#include "game/Managers/TileMap.h"

CellValue CellValue::Decode(std::int64_t raw) {
    auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw) & 0xFFFFFFFFu);
    CellValue v;
    v.H = (low & FLIPPED_HORIZONTALLY_FLAG) != 0;
    v.V = (low & FLIPPED_VERTICALLY_FLAG) != 0;
    v.D = (low & FLIPPED_DIAGONALLY_FLAG) != 0;
    v.code = low & 0x1FFFFFFFu;
    return v;
}

const Layer* TileMap::FindLayer(const std::string& name) const {
    for (const Layer& layer : layers) {
        if (layer.name == name) return &layer;
    }
    return nullptr;
}
