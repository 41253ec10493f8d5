// A grid of unit cells on the object's local axes, the lower-left corner of cell (0, 0) at the
// local origin. Each cell holds a tile; tiles with an object template get an object of their own,
// a child of the tilemap placed at the cell's corner plus the tile anchor.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Grid/BoundsInt.h"
#include "engine/Grid/Tile.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class GameObject;
class TileObject;

class Tilemap final : public Component {
    UNJAM_COMPONENT(Tilemap)
public:
    Tilemap() = default;
    // The copy holds the same tiles; cloned with its children, it adopts the copies of their
    // tile objects.
    Tilemap(const Tilemap& other);
    ~Tilemap() override;

    // Cell corners and centres, in the tilemap's local space and in the world. Cells are flat
    // in z, so a centre lies in the plane of its corner.
    static Vector3 CellToLocal(const Vector3Int& cell) { return cell.ToVector3(); }
    Vector3 CellToWorld(const Vector3Int& cell) const;
    static Vector3 GetCellCenterLocal(const Vector3Int& cell);
    Vector3 GetCellCenterWorld(const Vector3Int& cell) const;
    // The cell containing the point: the component-wise floor in local space. A point within
    // 1e-4 of a cell edge counts as on it, so corners map back to their own cell through a
    // moved or rotated tilemap.
    static Vector3Int LocalToCell(const Vector3& local);
    Vector3Int WorldToCell(const Vector3& world) const;

    // Offset from a cell's corner, in cells, where tile objects are placed; for objects made
    // after the change.
    const Vector3& TileAnchor() const { return tileAnchor_; }
    void SetTileAnchor(const Vector3& anchor) { tileAnchor_ = anchor; }

    // Puts tile at the cell (null clears it). The object of the tile there before is destroyed
    // at the end of the frame; setting the tile a cell already holds changes nothing.
    void SetTile(const Vector3Int& cell, const Tile* tile);
    const Tile* GetTile(const Vector3Int& cell) const;
    bool HasTile(const Vector3Int& cell) const { return GetTile(cell) != nullptr; }
    // The object made for the cell's tile; null when its tile has no template, its template
    // failed, or the object has since been destroyed.
    GameObject* GetInstantiatedObject(const Vector3Int& cell) const;
    void ClearAllTiles();

    // Cells holding a tile: layer by layer in z, then row by row from the bottom, left to right.
    std::vector<Vector3Int> GetUsedCells() const;
    int TileCount() const { return static_cast<int>(cells_.size()); }
    // The smallest box of cells around every used cell; empty at the origin without tiles.
    BoundsInt CellBounds() const;

    void RemapReferences(const CloneMap& map) override;

private:
    friend class TileObject;

    struct Entry {
        const Tile* tile = nullptr;
        TileObject* object = nullptr;  // links back through TileObject::tilemap_
    };

    // Cuts the link with the entry's object and queues that object's destruction.
    void DropObject(Entry& entry);
    // Builds the tile's object for the cell; null when the template could not be built.
    TileObject* BuildObject(const Vector3Int& cell, const Tile& tile);
    void Forget(const Vector3Int& cell, const TileObject& object);
    // The cell's entry, null when it holds no tile.
    const Entry* Find(const Vector3Int& cell) const;
    void IndexCells() const;
    void Index(const Vector3Int& cell, const Entry& entry);  // a cell just added
    void Unindex(const Vector3Int& cell);                    // a cell about to go
    size_t IndexOf(const Vector3Int& cell) const;            // of a cell inside indexBounds_

    std::unordered_map<Vector3Int, Entry, Vector3IntHash> cells_;
    // Routes and anchors look cells up one by one along every path: a dense index over the
    // box of used cells, rebuilt on the first look-up after a cell outside it was added. The map's
    // nodes stay put, so the index holds their addresses; a sparse grid keeps to the hash map.
    mutable std::vector<const Entry*> index_;
    mutable BoundsInt indexBounds_;
    mutable bool indexStale_ = true;
    mutable bool indexDense_ = false;
    Vector3 tileAnchor_{0.5f, 0.5f, 0.0f};
};

}  // namespace Engine
