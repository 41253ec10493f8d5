// The traffic light's timer and phase steps.
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"

#include "engine/Core/Time.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/TileBehaviour.h"

Engine::Routine TrafficLightBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await StepActorBehaviour::IInit(puzzle);
    TimerSetupMove = kFirstSwitch;
}

void TrafficLightBehaviour::OnSetupMove() {
    ObjectCarBehaviour::OnSetupMove();
    Restart(animSetupMove, IStepPhase());
}

Engine::Routine TrafficLightBehaviour::IStepPhase() {
    if (Movement) co_await Movement->OnStartMove();
}

void TrafficLightBehaviour::OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                                      eRotation /*hitDirection*/) {
    // No vehicle rule sends a hit to a light; answered like any stop all the same.
    if (hitfrom) hitfrom->OnResetFromHit(true);
    if (tileHit) tileHit->OnGetAnchorByCarBehaviour(this);
}

void TrafficLightBehaviour::Update() {
    ObjectCarBehaviour::Update();
    if (!IsInit || isFinish) return;
    TimerSetupMove -= Engine::Time::DeltaTime();
    if (TimerSetupMove > 0.0f) return;
    TimerSetupMove += kPhase;  // the overshoot carries into the next period
    OnSetupMove();
}
