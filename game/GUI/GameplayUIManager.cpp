// In-level interface seam: the move counter.
#include "game/GUI/GameplayUIManager.h"

#include "engine/Core/GameObject.h"
#include "game/GUI/UISubLevel.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameplayManager.h"

namespace {
void Show(Engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
}  // namespace

void GameplayUIManager::Init() {
    punchCount = 0;
    waterFills = 0;
    isOnWarningSound = false;
    tutorialBoosterIndex = -1;
    Show(RootIsHard, false);
    Show(RootUITutorialBooster, false);
}

void GameplayUIManager::SetSlider(bool isRescueCar) {
    isShowSlider = isRescueCar;
    if (!isRescueCar) return;
    sliderValue = 0.0f;
    GameplayManager* play = GameplayManager::Instance();
    sliderMax = play ? play->totalTime : 0.0f;
}

void GameplayUIManager::UpdateSlider(float value) {
    sliderValue = value;
    if (isOnWarningSound || sliderMax <= 0.0f || value < 0.8f * sliderMax) return;
    isOnWarningSound = true;
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySFXWarningBurnSound(SoundName::FireWarning, 1.0f);
    }
}

Engine::Routine GameplayUIManager::ShowIsHard() {
    Show(RootIsHard, true);
    co_await Engine::WaitForSeconds(2.0f);
    Show(RootIsHard, false);
}

void GameplayUIManager::ShowTutorialBooster(int index) {
    tutorialBoosterIndex = index;
    Show(RootUITutorialBooster, true);
}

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
    RootIsHard = map.Remap(RootIsHard);
    RootUITutorialBooster = map.Remap(RootUITutorialBooster);
    btnSkip = map.Remap(btnSkip);
}
