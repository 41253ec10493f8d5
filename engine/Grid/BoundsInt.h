// An axis-aligned box of grid cells: the lowest cell and the count of cells along each axis.
#pragma once

#include "engine/Math/Vector3.h"

namespace Engine {

struct BoundsInt {
    Vector3Int position;  // the lowest cell
    Vector3Int size;      // zero along every axis when the box is empty

    Vector3Int Min() const { return position; }
    Vector3Int Max() const { return position + size; }  // one past the highest cell
    bool Contains(const Vector3Int& cell) const {
        return cell.x >= position.x && cell.y >= position.y && cell.z >= position.z &&
               cell.x < position.x + size.x && cell.y < position.y + size.y &&
               cell.z < position.z + size.z;
    }
    bool operator==(const BoundsInt&) const = default;
};

}  // namespace Engine
