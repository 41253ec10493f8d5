// The traffic light's look: facing, count displays and the phase with its sound.
#include "game/Cars/TrafficLight/TrafficLightRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarHost.h"

// Shows the light's phase on the model and plays the matching count display and switch sound.
// IInit finds the switcher and turns the displays against the first anchor's angle. OnUpdateModel
// then uses the number from ShowPhase both as the index into listAnimCount and to decide about the
// sound.
Engine::Routine TrafficLightRenderer::IInit(ObjectCarBehaviour* behaviour) {
    if (isInit) co_return;
    if (Model) vsState = Model->GetComponentInChildren<Engine::VisualStateSwitcher>(true);
    InitOnce(behaviour);
    float a = FirstAnchorAngle();
    for (Engine::AnimationPlayer* count : listAnimCount) {
        // An angle of 90 gives 270, the same turn as -90.
        if (count) count->transform().SetLocalEulerAngles({0.0f, 0.0f, 360.0f - a});
    }
}

void TrafficLightRenderer::OnUpdateModel(bool isForce) {
    BehaviourRenderer::OnUpdateModel(isForce);
    int state = ShowPhase(vsState);
    // A state without an entry in listAnimCount ends the update here, so it also leaves the sound
    // and its flag alone.
    if (state < 0 || state >= static_cast<int>(listAnimCount.size())) return;
    if (Engine::AnimationPlayer* count = listAnimCount[static_cast<size_t>(state)])
        count->Play("Count");
    PuzzleCarHost* play = PuzzleCarHost::Current();
    AudioController* audio = AudioController::Instance();
    // The count display has already started by now; only the sound depends on a level being
    // played.
    if (!play || !audio || !play->IsPlaying()) return;
    if (state == 1) {
        audio->isPlayMinusTurnSound = false;
    } else {
        // Lights turning green together sound once; a red in between re-arms the sound.
        audio->PlaySFX(SoundName::SwitchLight, 1.0f, false, 0.0f);
        audio->isPlayMinusTurnSound = true;
    }
}

void TrafficLightRenderer::RemapReferences(const Engine::CloneMap& map) {
    BehaviourRenderer::RemapReferences(map);
    // Taken by reference so that the remapped pointer is written back into the list.
    for (auto*& count : listAnimCount)
        count = map.Remap(count);
    vsState = map.Remap(vsState);
}
