// Road queries on the scene's tile grid for the board model's route building.
#include "game/Cars/Common/SceneRoadGrid.h"

#include "engine/Grid/Tilemap.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Cars/Common/TileBehaviour.h"

bool SceneRoadGrid::HasTile(const Board::Cell& cell) const {
    Engine::Tilemap* road = actor_.GetTileRoad();
    return road && road->GetInstantiatedObject(cell);
}

bool SceneRoadGrid::IsWalkable(const Board::Cell& cell) const {
    TileBehaviour* tile = actor_.GetTileByGrid(ObjectCarBehaviour::TypeTile::Road, cell);
    return tile && tile->IsWalkable;
}
