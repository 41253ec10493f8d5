// The clock of the board: how fast vehicles and pedestrians move and how long lights and
// waits last. The scene's components and the model both read these, so they cannot drift.
#pragma once

namespace Board::Timing {

constexpr float kFrame = 1.0f / 60.0f;  // the fixed step the model counts in

// Vehicles: cells per second at momentum 1, and the momentum forward and backing.
constexpr float kVehicleSpeed = 8.0f;
constexpr float kForwardMomentum = 1.5f;
constexpr float kBackwardMomentum = 2.0f;
constexpr float kBounceWait = 0.3f;  // standing after a bump, before backing up

// Pedestrians.
constexpr float kPedestrianSpeed = 1.4f;    // cells per second
constexpr float kWalkStartWait = 1.0f;      // before the first step of a walk
constexpr float kTurnaroundWait = 2.5f;     // standing at either end
constexpr float kTurnaroundLastLag = 0.4f;  // the front anchor's extra wait after a turnaround

// Traffic lights: the first switch after initialisation, then one phase every period; odd
// phases are red.
constexpr float kLightFirstSwitch = 1.0f;
constexpr float kLightPeriod = 4.5f;

// A helicopter's flight with the car it was given, from the hand-over until the car is off
// the board.
constexpr float kHelicopterFlight = 4.0f;

// Whole frames a scene wait of this many seconds lasts at the fixed step.
constexpr int FramesOf(float seconds) {
    float frames = seconds / kFrame;
    int whole = static_cast<int>(frames);
    return frames - static_cast<float>(whole) > 0.001f ? whole + 1 : whole;
}

}  // namespace Board::Timing
