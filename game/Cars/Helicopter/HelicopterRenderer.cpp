// The helicopter's look at rest and while waiting for a car.
#include "game/Cars/Helicopter/HelicopterRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/Visual/AnimationPlayer.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarBoard.h"

// Looks up the model's animation player once, and OnToggleActiveAnim then uses it to switch
// between the active and the resting state. Turning on and off are mirror images: clip, Z tween,
// car glimmer and sound are each set in one branch and undone in the other. The per-frame update
// only passes on whether the helicopter has finished.
Engine::Routine HelicopterRenderer::IInit(ObjectCarBehaviour* behaviour) {
    if (isInit) co_return;
    if (Model) animModel = Model->GetComponentInChildren<Engine::AnimationPlayer>(true);
    InitOnce(behaviour);
    ScaleModel(CarSize());  // no test for 0 here
}

void HelicopterRenderer::OnUpdateRenderer() {
    FollowAnchors(Behaviour && Behaviour->isFinish);
}

void HelicopterRenderer::OnToggleActiveAnim(bool isOn) {
    // Without a player the whole toggle is skipped: sound, glimmer and Z move included.
    if (!animModel) return;
    AudioController* audio = AudioController::Instance();
    PuzzleCarBoard* board = Behaviour ? Behaviour->PuzzleBoard() : nullptr;
    if (isOn) {
        animModel->Play("Helicopter_Flying");
        // With isSpawnBySkill set, the raise is left out here, while the way back to Z 0 below
        // runs in either case.
        if (!Behaviour || !Behaviour->isSpawnBySkill)
            Engine::Tweens::MoveZ(transform(), kRaisedZ, kRaiseTime);
        if (board) board->OnOffGlimmerAllCar(true);
        if (audio) audio->PlaySFX(SoundName::HelicopterReady, 1.0f, true, 0.0f);
        return;
    }
    animModel->Play("Helicopter_Idle");
    if (audio) audio->StopSFX();
    if (board) board->OnOffGlimmerAllCar(false);
    Engine::Tweens::MoveZ(transform(), 0.0f, kRaiseTime);
}

void HelicopterRenderer::RemapReferences(const Engine::CloneMap& map) {
    BehaviourRenderer::RemapReferences(map);
    animModel = map.Remap(animModel);
}
