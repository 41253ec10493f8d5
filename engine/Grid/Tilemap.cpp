// Cells live in a hash map; the ordered views (used cells, bounds) are built on demand, since
// boards ask for them once while they are built and look cells up every frame.
#include "engine/Grid/Tilemap.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Grid/TileObject.h"

namespace Engine {

namespace {

constexpr float kEdgeTolerance = 1e-4f;
// The dense index is kept while the box of used cells is at most this many times their count
// (plus a small margin, so tiny grids always qualify).
constexpr long long kMaxIndexSpread = 4;
constexpr long long kIndexMargin = 4096;

int FloorWithTolerance(float v) {
    float nearest = std::round(v);
    return std::fabs(v - nearest) < kEdgeTolerance ? static_cast<int>(nearest)
                                                   : Mathf::FloorToInt(v);
}

}  // namespace

Tilemap::Tilemap(const Tilemap& other)
    : Component(other), cells_(other.cells_), tileAnchor_(other.tileAnchor_) {}  // index stale

Tilemap::~Tilemap() {
    for (auto& [cell, entry] : cells_) {
        // A fresh copy still points at the original's objects, which are not linked to it.
        if (entry.object && entry.object->tilemap_ == this) entry.object->tilemap_ = nullptr;
    }
}

void Tilemap::RemapReferences(const CloneMap& map) {
    for (auto& [cell, entry] : cells_) {
        if (!entry.object) continue;
        TileObject* copy = map.Remap(entry.object);
        entry.object = copy != entry.object ? copy : nullptr;  // left behind: not ours
    }
}

Vector3 Tilemap::CellToWorld(const Vector3Int& cell) const {
    return transform().TransformPoint(CellToLocal(cell));
}

Vector3 Tilemap::GetCellCenterLocal(const Vector3Int& cell) {
    return CellToLocal(cell) + Vector3(0.5f, 0.5f, 0.0f);
}

Vector3 Tilemap::GetCellCenterWorld(const Vector3Int& cell) const {
    return transform().TransformPoint(GetCellCenterLocal(cell));
}

Vector3Int Tilemap::LocalToCell(const Vector3& local) {
    return {FloorWithTolerance(local.x), FloorWithTolerance(local.y), FloorWithTolerance(local.z)};
}

Vector3Int Tilemap::WorldToCell(const Vector3& world) const {
    return LocalToCell(transform().InverseTransformPoint(world));
}

void Tilemap::IndexCells() const {
    indexStale_ = false;
    indexBounds_ = CellBounds();
    const Vector3Int& size = indexBounds_.size;
    long long area = static_cast<long long>(size.x) * size.y * size.z;
    indexDense_ = area <= kMaxIndexSpread * static_cast<long long>(cells_.size()) + kIndexMargin;
    index_.assign(indexDense_ ? static_cast<size_t>(area) : 0, nullptr);
    if (!indexDense_) return;
    for (auto& [cell, entry] : cells_)
        index_[IndexOf(cell)] = &entry;
}

const Tilemap::Entry* Tilemap::Find(const Vector3Int& cell) const {
    if (indexStale_) IndexCells();
    if (!indexDense_) {
        auto it = cells_.find(cell);
        return it == cells_.end() ? nullptr : &it->second;
    }
    if (!indexBounds_.Contains(cell)) return nullptr;
    return index_[IndexOf(cell)];
}

void Tilemap::Index(const Vector3Int& cell, const Entry& entry) {
    if (!indexStale_ && indexDense_ && indexBounds_.Contains(cell)) {
        index_[IndexOf(cell)] = &entry;
    } else {
        indexStale_ = true;  // a cell outside the box, or a sparse grid that may have filled in
    }
}

void Tilemap::Unindex(const Vector3Int& cell) {
    // The box may stay wider than the cells left: it only has to hold them.
    if (!indexStale_ && indexDense_ && indexBounds_.Contains(cell)) index_[IndexOf(cell)] = nullptr;
}

size_t Tilemap::IndexOf(const Vector3Int& cell) const {
    Vector3Int at = cell - indexBounds_.position;
    const Vector3Int& size = indexBounds_.size;
    return (static_cast<size_t>(at.z) * size.y + at.y) * size.x + at.x;
}

const Tile* Tilemap::GetTile(const Vector3Int& cell) const {
    const Entry* entry = Find(cell);
    return entry ? entry->tile : nullptr;
}

GameObject* Tilemap::GetInstantiatedObject(const Vector3Int& cell) const {
    const Entry* entry = Find(cell);
    return entry && entry->object ? &entry->object->gameObject() : nullptr;
}

void Tilemap::DropObject(Entry& entry) {
    if (!entry.object) return;
    TileObject* object = entry.object;
    entry.object = nullptr;
    object->tilemap_ = nullptr;
    scene().Destroy(&object->gameObject());
}

void Tilemap::Forget(const Vector3Int& cell, const TileObject& object) {
    auto it = cells_.find(cell);
    if (it != cells_.end() && it->second.object == &object) it->second.object = nullptr;
}

TileObject* Tilemap::BuildObject(const Vector3Int& cell, const Tile& tile) {
    GameObject* built = nullptr;
    if (!tile.prefabName.empty()) {
        built = Prefabs::Instantiate(scene(), tile.prefabName, &gameObject());  // logs unknowns
    } else {
        built =
            &scene().Build(tile.name.empty() ? "Tile" : tile.name, &gameObject(), tile.buildObject);
    }
    if (!built) return nullptr;
    built->transform().SetLocalPosition(CellToLocal(cell) + tileAnchor_);
    return &built->AddComponent<TileObject>(*this, cell);
}

void Tilemap::SetTile(const Vector3Int& cell, const Tile* tile) {
    auto it = cells_.find(cell);
    if (it != cells_.end() && it->second.tile == tile) return;
    if (!tile) {
        if (it == cells_.end()) return;
        DropObject(it->second);
        Unindex(cell);
        cells_.erase(it);
        return;
    }
    Entry& entry = cells_[cell];
    if (it == cells_.end()) Index(cell, entry);
    DropObject(entry);
    entry.tile = tile;
    if (!tile->HasObjectTemplate()) return;
    TileObject* object = BuildObject(cell, *tile);
    // The template's own code may have edited this tilemap; look the cell up afresh.
    auto now = cells_.find(cell);
    if (object && now != cells_.end() && now->second.tile == tile && !now->second.object) {
        now->second.object = object;
    } else if (object) {
        object->tilemap_ = nullptr;
        scene().Destroy(&object->gameObject());
    }
}

void Tilemap::ClearAllTiles() {
    for (auto& [cell, entry] : cells_)
        DropObject(entry);
    cells_.clear();
    indexStale_ = true;
}

std::vector<Vector3Int> Tilemap::GetUsedCells() const {
    std::vector<Vector3Int> used;
    used.reserve(cells_.size());
    for (auto& [cell, entry] : cells_)
        used.push_back(cell);
    std::sort(used.begin(), used.end(), [](const Vector3Int& a, const Vector3Int& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    return used;
}

BoundsInt Tilemap::CellBounds() const {
    if (cells_.empty()) return {};
    Vector3Int lo{INT_MAX, INT_MAX, INT_MAX};
    Vector3Int hi{INT_MIN, INT_MIN, INT_MIN};
    for (auto& [cell, entry] : cells_) {
        lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y), std::min(lo.z, cell.z)};
        hi = {std::max(hi.x, cell.x), std::max(hi.y, cell.y), std::max(hi.z, cell.z)};
    }
    return {lo, hi - lo + Vector3Int(1, 1, 1)};
}

}  // namespace Engine
