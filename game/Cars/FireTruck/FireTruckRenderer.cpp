// The fire truck's aim at the burning house and the win sequence that follows it.
#include "game/Cars/FireTruck/FireTruckRenderer.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Tween/Tweens.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"

using Engine::Vector3;

namespace {

// Without a host, a null manager is passed on, so callers have just one result to test for null.
PuzzleCarBoard* CurrentBoard() {
    PuzzleCarHost* play = PuzzleCarHost::Current();
    return PuzzleCarBoard::Of(play ? play->CurrentBoard() : nullptr);
}

}  // namespace

void FireTruckRenderer::OnUpdateModelFireTruck() {
    Engine::Log::Error("waterrrr");
    FindDirAndShowParticleWater();
}

// The angle itself has no sign; side, the z part of heading cross toHouse, supplies it. Heading
// (1, 0) with the house at (0, 1) gives side 1 and +90, and with the house at (0, -1) side -1 and
// -90. A house straight behind gives side 0 and stays at +180.
float FireTruckRenderer::SignedAngle(const Vector3& toHouse, const Vector3& heading) {
    float angle = Vector3::Angle(toHouse, heading);
    float side = toHouse.y * heading.x - toHouse.x * heading.y;
    return side < 0 ? -angle : angle;
}

DecorateBehaviour* FireTruckRenderer::BurningHouseBehavior() const {
    PuzzleCarBoard* board = CurrentBoard();
    if (!board || !board->ActorRoot()) return nullptr;
    for (DecorateBehaviour* decorate :
         board->ActorRoot()->GetComponentsInChildren<DecorateBehaviour>(false)) {
        if (decorate->isFire) return decorate;
    }
    return nullptr;
}

void FireTruckRenderer::FindDirAndShowParticleWater() {
    DecorateBehaviour* house = BurningHouseBehavior();
    std::vector<AnchorBehaviour*> anchors;
    if (Behaviour && Behaviour->Movement) anchors = Behaviour->Movement->ListAnchors;
    // Without a house or a heading there is nothing to aim at: the cannon keeps its bearing and
    // the map is still won, since the truck did reach its position.
    float angle = 0.0f;
    if (!house) {
        Engine::Log::Error("FireTruckRenderer: the map has no burning house to aim at");
    } else if (anchors.size() < 2) {
        Engine::Log::Error("FireTruckRenderer: the truck needs two anchors to aim");
    } else {
        // The aim starts from the model's root, while the heading runs from anchor 0 to anchor 1,
        // so the order of ListAnchors decides the sign of the angle.
        Vector3 origin = Root ? Root->transform().Position() : transform().Position();
        angle =
            SignedAngle(house->transform().Position() - origin,
                        anchors[1]->transform().Position() - anchors[0]->transform().Position());
    }
    // The win is recorded before the cannon turns, so it does not depend on the tween or the
    // sequence reaching its end.
    if (PuzzleCarBoard* board = CurrentBoard()) board->MarkWinByRescueCar();

    // Both the old aim and the old win sequence are stopped first; left running, each sequence
    // would emit MapEnded by itself.
    aim_.Kill();
    StopCoroutine(animWin_);
    if (!waterFountain) {
        Engine::Log::Error("FireTruckRenderer: no water cannon to turn");
        animWin_ = StartCoroutine(AnimWin(house));
        return;
    }
    Engine::Transform& cannon = waterFountain->transform();
    // The angle is subtracted from the present bearing: 90 with an angle of 30 turns to 60. With
    // an angle of 0 the cannon stays put, but AnimWin still waits for the tween to complete.
    float before = cannon.LocalEulerAngles().y;
    aim_ = Engine::Tweens::LocalRotate(cannon, Vector3(0, before - angle, 0), AimDuration)
               .OnComplete([this, house] { animWin_ = StartCoroutine(AnimWin(house)); });
}

// MapEnded follows 0.8 + 1.5 + 0.5 = 2.8 seconds after the start. A null house skips the camera
// move and the fire states, but the waits and signals remain, so the map still ends.
Engine::Routine FireTruckRenderer::AnimWin(DecorateBehaviour* decoFiring) {
    PuzzleCarSignals::Get().RescueTimerStopped.Emit();
    if (decoFiring) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            Vector3 at = decoFiring->transform().Position();
            // Not awaited: the camera travels during the waits below and arrives 0.8 seconds
            // before the map ends. A house at (3, 7) brings it to (3, 3, -8).
            Engine::Tweens::Move(camera->transform(), {at.x, at.y - 4.0f, -8.0f}, 2.0f)
                .SetEase(Engine::Ease::InOutCubic);
        }
    }
    if (particleWater) particleWater->SetActive(true);
    PuzzleCarSignals::Get().WaterSprayed.Emit();
    if (AudioController::HasInstance()) {
        AudioController::Instance()->StopBgHouseBurnSound();
        AudioController::Instance()->StopSFXWarningBurnSound();
    }
    co_await Engine::WaitForSeconds(0.8f);
    DecorateRendererBurning* burning =
        decoFiring ? DecorateRendererBurning::Of(*decoFiring) : nullptr;
    if (decoFiring && !burning)
        Engine::Log::Error("FireTruckRenderer: the house has no burning visual");
    if (burning) burning->SetState(DecorateRendererBurning::PuttingOut);
    co_await Engine::WaitForSeconds(1.5f);
    if (burning) burning->SetState(DecorateRendererBurning::Out);
    co_await Engine::WaitForSeconds(0.5f);
    PuzzleCarSignals::Get().MapEnded.Emit(true);
}

void FireTruckRenderer::OnDestroy() {
    // The tween's completion callback captures this renderer, so it must not outlive it.
    aim_.Kill();
    CarRenderer::OnDestroy();
}
