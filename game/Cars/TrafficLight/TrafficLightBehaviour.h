// A traffic light: stands on one road tile and switches between green and red on a timer,
// registered on its tile only while red.
#pragma once

#include "game/Board/BoardTiming.h"
#include "game/Cars/Common/StepActorBehaviour.h"

class TrafficLightBehaviour : public StepActorBehaviour {
    UNJAM_COMPONENT(TrafficLightBehaviour)
public:
    static constexpr float kFirstSwitch = Board::Timing::kLightFirstSwitch;
    static constexpr float kPhase = Board::Timing::kLightPeriod;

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
