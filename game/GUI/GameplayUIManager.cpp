// In-level interface seam: the move counter.
#include "game/GUI/GameplayUIManager.h"

#include "game/GUI/UISubLevel.h"

void GameplayUIManager::UpdateMoves(int currentMove, bool isPunchScale) {
    if (currentMove < 0) return;
    TxtTurn = "Turn: " + std::to_string(currentMove);
    if (isPunchScale) ++punchCount;
}

void GameplayUIManager::RemapReferences(const Engine::CloneMap& map) {
    UISubLevel = map.Remap(UISubLevel);
    RootUITutorialCar = map.Remap(RootUITutorialCar);
    RootUITutorialRescueCar = map.Remap(RootUITutorialRescueCar);
    RootUILockAll = map.Remap(RootUILockAll);
    RootUIMessageStuck = map.Remap(RootUIMessageStuck);
}
