// Level progress bar: targets per map and the finished-map state.
#include "game/GUI/UISubLevel.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Slider.h"
#include "engine/Visual/VisualStateSwitcher.h"

#include "game/Managers/AudioController.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

namespace {

// Keeps a progress model of value against maxValue and copies it to the slider when there is one.
// SetDefault has to run before RunSlider, since MapTarget derives both maps' goals from the
// maxValue it sets. RunSlider then raises value, and on reaching the goal passes the next count to
// SetState, which switches the visual and pulses a check mark.
bool IsLastMap() {
    static const std::vector<LevelMapConfig> kNone;
    const auto& maps =
        GameplayManager::HasInstance() ? GameplayManager::Instance()->listMapData : kNone;
    return UserDataService::Instance() && UserDataService::Instance()->IsEndMap(maps);
}

int CurrentSubLevel() {
    return UserDataService::Instance() ? UserDataService::Instance()->SubLevel : 0;
}

}  // namespace

void UISubLevel::SetDefault() {
    GameplayManager* play = GameplayManager::Instance();
    int cars = play && play->Puzzle ? play->Puzzle->GetCarInMap() : 0;
    // With 5 cars the maximum is 10: the first map runs from 0 to 5, the last from 5 to 10.
    maxValue = 2.0f * static_cast<float>(cars);
    value = IsLastMap() ? maxValue / 2.0f : 0.0f;
    ShowValue();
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
    ShowValue();
    // Exact float comparison works because both sides are whole numbers, built from a car count
    // and steps of one.
    if (target == MapTarget()) {
        SetState(CurrentSubLevel() + 1, false);
        if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::Ting);
    }
}

void UISubLevel::SetState(int stateCount, bool isStartSession) {
    passState = stateCount;
    if (vsPassSubLevel && stateCount >= 0 && stateCount < vsPassSubLevel->StateCount())
        vsPassSubLevel->SetState(stateCount);
    // State 1 pulses mark 0. State 0 has no mark, and a session start restores the state without a
    // pulse.
    const int mark = stateCount - 1;
    if (isStartSession || mark < 0 || mark >= static_cast<int>(listCheckMark.size())) return;
    Engine::GameObject* check = listCheckMark[static_cast<size_t>(mark)];
    if (!check) return;
    Engine::Transform& t = check->transform();
    // The running pulse goes first, or it could overwrite the reset scale; the reset keeps the new
    // pulse from starting at a half-grown size.
    Engine::Tweens::Kill(&t);
    t.SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::Scale(t, kPulseScale, kPulseSeconds)
        .SetEase(Engine::Ease::OutQuad)
        .SetLoops(2, Engine::LoopType::Yoyo);
}

void UISubLevel::ShowValue() {
    if (!slider) return;
    slider->SetMaxValue(maxValue);
    slider->SetValue(value);
}

bool UISubLevel::IsLastInProgress() const {
    return value + 1.0f == MapTarget();
}

void UISubLevel::RemapReferences(const Engine::CloneMap& map) {
    slider = map.Remap(slider);
    vsPassSubLevel = map.Remap(vsPassSubLevel);
    for (Engine::GameObject*& check : listCheckMark)
        check = map.Remap(check);
}
