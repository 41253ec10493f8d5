// The map file records, read by the board model's reader; the scene's board names them here.
#pragma once

#include "game/Board/TileMap.h"

using Board::ArrowParseData;
using Board::CellValue;
using Board::Layer;
using Board::TileMap;
using Board::Tileset;
