// The rock's path.
#include "game/Cars/Obstacle/ObstacleAnchorBehaviour.h"

// Builds the path from TotalMoveStep, or from 1 without a behaviour.
Engine::Routine ObstacleAnchorBehaviour::GetPath() {
    BuildStraightPath(Behaviour ? Behaviour->TotalMoveStep() : 1);
    co_return;
}
