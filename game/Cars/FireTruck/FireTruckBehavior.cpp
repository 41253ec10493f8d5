// The fire truck's tap, arrow and arrival.
#include "game/Cars/FireTruck/FireTruckBehavior.h"

#include "engine/Core/GameObject.h"
#include "game/Cars/Car/CarAnchorBehaviour.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Managers/PuzzleCarSignals.h"

// Listeners can hear this more than once on a map: at a tap with a free route, at arrival, and
// again when AnimWin starts.
void FireTruckBehavior::StopRescueTimer() {
    PuzzleCarSignals::Get().RescueTimerStopped.Emit();
}

Engine::Routine FireTruckBehavior::IInit(PuzzleCarManager* puzzle) {
    co_await CarBehaviour::IInit(puzzle);
    // Set after the car's initialisation has finished, so this height is the one that stays. A
    // CarSize of 1 gives 1 + 0.7 = 1.7.
    SetArrowLocalPosition({0.0f, CarSize() + ArrorOffset(), -0.2f});
}

void FireTruckBehavior::OnClicked() {
    CarBehaviour::OnClicked();
    // A free route freezes the timer at the tap, even when the tap itself is refused.
    for (CarAnchorBehaviour* anchor :
         gameObject().GetComponentsInChildren<CarAnchorBehaviour>(true)) {
        // Only an anchor of type Last decides whether the route is free, and the first one that
        // passes ends the search.
        if (anchor->typeAnchor == AnchorBehaviour::TypeAnchor::Last &&
            anchor->IsCarPassTilePath()) {
            StopRescueTimer();
            return;
        }
    }
}

void FireTruckBehavior::OnSetupMove() {
    // A repeated call restarts the move instead of running two side by side.
    StopCoroutine(animSetupMove);
    animSetupMove = StartCoroutine(ISetupMove());
}

void FireTruckBehavior::OnActionOnPassTile(ObjectCarBehaviour* passBehaviour,
                                           TileBehaviour* passTile) {
    CarBehaviour::OnActionOnPassTile(passBehaviour, passTile);
    if (!passBehaviour) return;
    ObjectType kind = passBehaviour->Type();
    if (kind != ObjectType::PosFireFighting && kind != ObjectType::TrafficLight) return;
    StopRescueTimer();
    if (Renderer) Renderer->OnUpdateModelFireTruck();
    OnFinishMove();
}
