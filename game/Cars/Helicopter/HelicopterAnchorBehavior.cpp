// The helicopter anchor's initialisation, carry sequence and flight.
#include "game/Cars/Helicopter/HelicopterAnchorBehavior.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Tween/Tweens.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarSignals.h"

Engine::Routine HelicopterAnchorBehavior::IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) {
    // Read before the base initialisation, so that it describes the state on entry. A resumed
    // anchor keeps the heading it had instead of being turned back to its facing.
    bool resuming = isInit && !ListTilePath.empty();
    co_await StandingAnchorBehaviour::IInit(behaviour, type);
    if (resuming) co_return;
    CurrentFloatRotation = 270.0f - Corvane::Utils::ToAngle(
                                        ObjectCarBehaviour::GetVectorFromRotation(CurrentRotation));
}

void HelicopterAnchorBehavior::FaceTowards(const Engine::Vector3& point) {
    Engine::Vector3 from = transform().Position();
    // The same formula as in IInit, so both headings share one zero and one direction of turn.
    // Height is left out, since the helicopter and the point may differ in z.
    CurrentFloatRotation =
        270.0f - Corvane::Utils::ToAngle(Engine::Vector3(point.x - from.x, point.y - from.y, 0.0f));
}

namespace {

// Where the car's model stands: its renderer's root, else the car itself.
Engine::Transform& CarRoot(CarBehaviour& car) {
    if (car.Renderer && car.Renderer->Root) return car.Renderer->Root->transform();
    return car.transform();
}

}  // namespace

// The reach takes 1 of the 1.5 seconds waited, which leaves half a second of hovering. The routine
// ends 1 second into a flight of 1 + 2 = 3 seconds, so the landing comes about 2 seconds after it
// has returned.
Engine::Routine HelicopterAnchorBehavior::OnStartMove() {
    auto* helicopter = dynamic_cast<HelicopterBehaviour*>(Behaviour);
    if (!helicopter) {
        Engine::Log::Error("HelicopterAnchorBehavior: no helicopter to carry with");
        co_return;
    }
    helicopter->OnFinishMove();
    SetToggleStay(false);
    CarBehaviour* target = helicopter->Target;
    // Called before any tween moves the helicopter, so the replacement gets the pad position, and
    // before the car is attached, so the copy is made without it. It also runs when no car was
    // picked.
    helicopter->SetupHeliSpace(transform().Position());
    if (!target) {
        Engine::Log::Error("HelicopterAnchorBehavior: lifted off with no car picked");
        co_return;
    }
    PuzzleCarBoard* board = helicopter->PuzzleBoard();
    target->OnFinishMove();
    if (board) board->OnOffOutlineAllCar(false);

    Engine::Vector3 pick = CarRoot(*target).Position();
    FaceTowards(pick);
    Engine::Tweens::Move(transform(), pick + Engine::Vector3(0.0f, 0.0f, -0.5f), kReachTime);
    co_await Engine::WaitForSeconds(kHoverWait);

    // The destination is the last cell of the route of the car's rear anchor.
    Engine::Vector3 destination = CarRoot(*target).Position();
    if (target->Movement) {
        for (AnchorBehaviour* anchor : target->Movement->ListAnchors) {
            if (!anchor || anchor->typeAnchor != TypeAnchor::First) continue;
            // If this path is empty or the car has no road, the destination stays the car's own
            // position. The search ends at the first anchor of type First either way.
            if (!anchor->ListTilePath.empty() && target->tileRoad)
                destination = target->tileRoad->CellToWorld(anchor->ListTilePath.back().TileInGrid);
            break;
        }
    }
    // Attached only after the hover, so the car stays on the road until then and afterwards
    // follows the helicopter's tweens.
    if (helicopter->RootCarryTarget)
        target->transform().SetParent(&helicopter->RootCarryTarget->transform());
    FaceTowards(destination);
    if (board && helicopter->RootCarryTarget) {
        if (auto* carried = helicopter->RootCarryTarget->GetComponentInChildren<CarBehaviour>(true))
            board->PlayEffect(CarRoot(*carried).Position(), carried);
    }
    helicopter->EmitGameEvent("HelicopterLift", target->gameObject().Name());
    // Only starts the flight and returns at once, hence the wait after it.
    MoveAndCurve(destination);
    co_await Engine::WaitForSeconds(kCarryTail);
}

void HelicopterAnchorBehavior::MoveAndCurve(const Engine::Vector3& targetPos) {
    if (AudioController* audio = AudioController::Instance()) {
        audio->StopSFX();
        audio->PlaySFX(SoundName::HelicopterFly, 1.0f);
    }
    // The climb changes z alone; the cruise then moves all three axes, so the descent happens on
    // the way. For a target of (4, 2, 0), z is -3 after 1 second and 0 after 3. HelicopterLifted
    // is emitted at that point, not at take-off.
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::MoveZ(transform(), kClimbZ, kClimbTime)
                    .SetEase(Engine::Ease::InOutQuad))
        .Append(Engine::Tweens::Move(transform(), targetPos, kCruiseTime)
                    .SetEase(Engine::Ease::InOutQuad))
        .OnComplete([] { PuzzleCarSignals::Get().HelicopterLifted.Emit(); });
}
