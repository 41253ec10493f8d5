// Pad offer state and the two tweens that show it.
#include "game/Cars/Helicopter/HeliSpaceController.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Tween/Tweens.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Managers/PuzzleCarBoard.h"

void HeliSpaceController::Awake() {
    if (iconAds) iconAds->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    if (spaceCollider) spaceCollider->SetEnabled(false);
}

void HeliSpaceController::AllowCollider(bool isOn) {
    isCanReviveHeli = isOn;
    if (spaceCollider) spaceCollider->SetEnabled(isOn);
    if (iconAds) {
        Engine::Tweens::Scale(iconAds->transform(), isOn ? 1.3f : 0.0f, durationFade)
            .SetEase(Engine::Ease::OutBack);
    }
}

void HeliSpaceController::OnResetHelicopter() {
    if (!helicopterBehavior) return;
    AllowCollider(false);
    // The grown helicopter is one of the board's helicopters from now on, so the stuck hint
    // points at it like at the one the map began with.
    if (PuzzleCarBoard* board = helicopterBehavior->PuzzleBoard())
        board->AddHelicopter(helicopterBehavior);
    Engine::Tweens::Scale(helicopterBehavior->transform(), 1.0f, 0.8f)
        .SetEase(Engine::Ease::InOutBack);
}

void HeliSpaceController::RemapReferences(const Engine::CloneMap& map) {
    tile = map.Remap(tile);
    spaceCollider = map.Remap(spaceCollider);
    iconAds = map.Remap(iconAds);
    helicopterBehavior = map.Remap(helicopterBehavior);
}
