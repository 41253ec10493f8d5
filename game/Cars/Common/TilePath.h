// One cell of an anchor's path, with the direction in which the anchor leaves it.
#pragma once

#include "engine/Math/Vector3.h"
#include "framework/Utils/Rotation.h"

class TileBehaviour;

struct TilePath {
    Engine::Vector3Int TileInGrid;
    TileBehaviour* Tile = nullptr;  // the road tile on that cell, or none
    Corvane::eRotation Rotation = Corvane::eRotation::Right;
};
