// A traffic light: stands on one road tile and switches between green and red on a timer,
// registered on its tile only while red.
#pragma once

#include "game/Cars/Common/StepActorBehaviour.h"

class TrafficLightBehaviour : public StepActorBehaviour {
    UNJAM_COMPONENT(TrafficLightBehaviour)
public:
    static constexpr float kFirstSwitch = 1.0f;  // seconds after initialisation
    static constexpr float kPhase = 4.5f;        // seconds of each later phase

    float TimerSetupMove = 0.0f;  // time left until the next switch

    ObjectType Type() const override { return ObjectType::TrafficLight; }
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    void OnClicked() override {}
    // One phase step.
    void OnSetupMove() override;
    void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                   eRotation hitDirection) override;
    // The base per-frame work, then the switch timer on scaled time.
    void Update() override;

private:
    Engine::Routine IStepPhase();
};
