// The helicopter's anchor: its pad cell, its free heading, the carry sequence and the flight.
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class HelicopterAnchorBehavior : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(HelicopterAnchorBehavior)
public:
    static constexpr float kReachTime = 1.0f;   // over to the car
    static constexpr float kHoverWait = 1.5f;   // above the car before taking it
    static constexpr float kClimbZ = -3.0f;     // height of the flight
    static constexpr float kClimbTime = 1.0f;   // up to the flight height
    static constexpr float kCruiseTime = 2.0f;  // across to the destination
    static constexpr float kCarryTail = 1.0f;   // the sequence ends this long into the flight

    // The standing initialisation, then the heading from the facing.
    Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
    // A car was picked: leave the pad, fetch the car and fly it to the end of its route.
    Engine::Routine OnStartMove() override;
    // The flight with the car; the item storage refreshes when it lands.
    void MoveAndCurve(const Engine::Vector3& targetPos);

private:
    // Turns the heading towards a point, in the board's plane.
    void FaceTowards(const Engine::Vector3& point);
};
