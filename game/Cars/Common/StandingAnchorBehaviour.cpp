// Anchors that stand on their cell: path, registration and the straight next-cell check.
#include "game/Cars/Common/StandingAnchorBehaviour.h"

// Keeps the anchor of an actor that does not drive on a path of one cell, its own. Registration on
// the tile follows the parity of IndexTilePath as PhaseStep counts it up, and finishing the move
// ends it.
void StandingAnchorBehaviour::IMenu_Init(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    Adopt(behaviour, type);
    IndexTilePath = 0;
}

Engine::Routine StandingAnchorBehaviour::IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    co_await IInitStanding(behaviour, type);
}

Engine::Routine StandingAnchorBehaviour::GetPath() {
    BuildStraightPath(1);
    co_return;
}

void StandingAnchorBehaviour::OnFinishMove() {
    isInit = false;
    SetToggleStay(false);
}

bool StandingAnchorBehaviour::GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation,
                                          bool isTurn, bool isInPath,
                                          Engine::Vector3Int& nextTile) {
    return StandingNextTile(curPos, rotation, isTurn, isInPath, nextTile);
}

void StandingAnchorBehaviour::OnSnapToTile(const Engine::Vector3Int& tileSnap,
                                           bool /*withOffset*/) {
    // The offset flag makes no difference for these anchors.
    PlaceAt(tileSnap);
}

void StandingAnchorBehaviour::PhaseStep() {
    // Counting comes before the test: from 0 the first step gives 1 and registers, the second
    // gives 2 and leaves.
    IndexTilePath += 1;
    SetToggleStay(IndexTilePath % 2 == 1);
}
