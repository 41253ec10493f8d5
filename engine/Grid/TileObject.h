// Marks an object a Tilemap built for one of its cells, and tells the tilemap when the object
// goes away, so GetInstantiatedObject never returns a destroyed object.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class Tilemap;

class TileObject final : public Component {
    UNJAM_COMPONENT(TileObject)
public:
    TileObject(Tilemap& tilemap, const Vector3Int& cell) : tilemap_(&tilemap), cell_(cell) {}
    // A copy belongs to the copy of its tilemap when both were cloned together, else to none.
    TileObject(const TileObject& other) = default;
    ~TileObject() override;

    // The tilemap that built this object, or null once its cell was given another tile, the
    // tilemap is gone, or this is a copy made without the tilemap.
    Tilemap* Owner() const { return tilemap_; }
    const Vector3Int& Cell() const { return cell_; }

    void RemapReferences(const CloneMap& map) override;

private:
    friend class Tilemap;

    Tilemap* tilemap_;
    Vector3Int cell_;
};

}  // namespace Engine
