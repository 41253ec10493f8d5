// The pedestrian anchor's walk path and next-cell check.
#include "game/Cars/Pedestrian/PedestrianAnchorBehaviour.h"

Engine::Routine PedestrianAnchorBehaviour::GetPath() {
    BuildStraightPath(Behaviour ? Behaviour->TotalMoveStep() : 1);
    co_return;
}

bool PedestrianAnchorBehaviour::GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation,
                                            bool isTurn, bool isInPath,
                                            Engine::Vector3Int& nextTile) {
    Engine::Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(rotation);
    bool found = IsRoadRunAhead(curPos, step, isTurn ? 4 : 1);
    nextTile = Engine::Vector3Int::FloorToInt(curPos.ToVector3() + step);
    if (isTurn && found && !isInPath) OnSnapToTile(curPos, false);
    return found;
}
