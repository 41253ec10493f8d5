// What a tilemap cell holds: a named tile, optionally with an object template built for each
// cell it is put on. Tiles are owned by whoever defines them and must outlive the tilemaps
// that hold them.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class GameObject;

struct Tile {
    std::string name;
    // An object template registered with Prefabs; takes precedence over buildObject.
    std::string prefabName;
    // Fills a fresh object named after the tile, when there is no prefabName.
    std::function<void(GameObject&)> buildObject;

    bool HasObjectTemplate() const { return !prefabName.empty() || buildObject != nullptr; }
};

}  // namespace Engine
