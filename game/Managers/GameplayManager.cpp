// Level play seam: moves, the end of a map, touches and the idle-hint reset.
#include "game/Managers/GameplayManager.h"

#include <algorithm>

#include "engine/Camera/Camera.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"

Engine::Camera* GameplayManager::GetCamera() const {
    return Camera ? Camera : Engine::Camera::Main();
}

void GameplayManager::OnUpdateMove(int moveCount, bool isPunchScale) {
    if (Status != GameStatus::Play) return;
    if (CurrentMoves > 0) {
        CurrentMoves -= moveCount;
        if (GameplayUIManager* ui = GameplayUIManager::Instance()) {
            ui->UpdateMoves(CurrentMoves, isPunchScale);
        }
        GameEvent event;
        event.event = "MoveSpent";
        event.moves = CurrentMoves;
        GameEvents::Emit(std::move(event));
    } else {
        CurrentMoves = 0;
    }
}

void GameplayManager::SetEndGame(bool isWin) {
    ToggleClickable(false);
    if (Status == GameStatus::End) return;
    Status = GameStatus::End;
    ResultGameplay = isWin;
    GameEvent event;
    event.event = isWin ? "MapWon" : "MapLost";
    GameEvents::Emit(std::move(event));
}

void GameplayManager::ToggleClickable(bool isOn, bool /*isUIOn*/, bool /*isUIInteractable*/,
                                      bool /*isShowBlockScreen*/) {
    if (ClickableGameObject* router = ClickableGameObject::Instance()) {
        router->IsBlockInput = !isOn;
    }
}

void GameplayManager::ResetNoAction() {
    timeNoAction = 0.0f;
    timeUnableTextBox = 0.0f;
    isCountTimeNoAction = true;
    isCountTimeUnableTextBox = false;
    if (Puzzle) Puzzle->OnCompleteHintHelper();
}

void GameplayManager::ForgetPuzzle(const PuzzleCarManager* puzzle) {
    if (Puzzle == puzzle) Puzzle = nullptr;
    std::erase(listMapContain, puzzle);
}

void GameplayManager::RemapReferences(const Engine::CloneMap& map) {
    RootPuzzle = map.Remap(RootPuzzle);
    Camera = map.Remap(Camera);
    GoPuzzle = map.Remap(GoPuzzle);
    Puzzle = map.Remap(Puzzle);
    for (auto*& board : listMapContain)
        board = map.Remap(board);
}
