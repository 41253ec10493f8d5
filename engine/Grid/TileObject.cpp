// The link back to the tilemap is cut from either end, whichever goes first.
#include "engine/Grid/TileObject.h"

#include "engine/Grid/Tilemap.h"

namespace Engine {

TileObject::~TileObject() {
    if (tilemap_) tilemap_->Forget(cell_, *this);
}

void TileObject::RemapReferences(const CloneMap& map) {
    Tilemap* copy = map.Remap(tilemap_);
    tilemap_ = copy != tilemap_ ? copy : nullptr;
}

}  // namespace Engine
