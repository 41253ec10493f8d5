// Level progress bar: targets per map and the finished-map state.
#include "game/GUI/UISubLevel.h"

#include "game/Managers/AudioController.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

namespace {

bool IsLastMap() {
    return UserDataService::Instance() && UserDataService::Instance()->IsEndMap();
}

int CurrentSubLevel() {
    return UserDataService::Instance() ? UserDataService::Instance()->SubLevel : 0;
}

}  // namespace

void UISubLevel::SetDefault() {
    GameplayManager* play = GameplayManager::Instance();
    int cars = play && play->Puzzle ? play->Puzzle->GetCarInMap() : 0;
    maxValue = 2.0f * static_cast<float>(cars);
    value = IsLastMap() ? maxValue / 2.0f : 0.0f;
    SetState(CurrentSubLevel(), true);
}

float UISubLevel::MapTarget() const {
    return IsLastMap() ? maxValue : maxValue / 2.0f;
}

void UISubLevel::RunSlider(bool IsRescueCar) {
    isRunSlider = true;
    startValue = value;
    float target = IsRescueCar ? MapTarget() : value + 1.0f;
    endValue = target;
    value = target;
    if (target == MapTarget()) {
        SetState(CurrentSubLevel() + 1, false);
        if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::Ting);
    }
}

void UISubLevel::SetState(int stateCount, bool /*isStartSession*/) {
    passState = stateCount;
}

bool UISubLevel::IsLastInProgress() const {
    return value + 1.0f == MapTarget();
}
