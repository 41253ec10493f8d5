// What the board and its actors tell whoever plays the level, as it happens: the board names
// nobody above it, level play subscribes. One set for the process, like the game events; the
// listeners run at the point of the emit, so the order of effects in a frame is the emitter's.
#pragma once

#include "framework/Utils/Signal.h"

class CarBehaviour;
class ObjectCarBehaviour;
class PedestrianBehaviour;
class PuzzleCarManager;

struct PuzzleCarSignals {
    Corvane::Signal<ObjectCarBehaviour&> MoveBegan;  // a tapped vehicle sets off (costs a move)
    Corvane::Signal<CarBehaviour&> Bumped;           // ran into something and will back up
    Corvane::Signal<CarBehaviour&> VehicleLeft;      // its move ended off the map
    Corvane::Signal<> HelicopterLifted;              // the flight with a lifted car is over
    Corvane::Signal<PedestrianBehaviour&> PedestrianHit;  // run over: the level stops
    Corvane::Signal<> LightCrossed;                       // through a red light: one more move
    Corvane::Signal<bool> MapEnded;                       // won (true) or lost
    Corvane::Signal<> HintCarTapped;
    Corvane::Signal<PuzzleCarManager*> VehicleTapped;  // the touch router passed a tap on
    Corvane::Signal<CarBehaviour&> CoinsEarned;        // a vehicle's exit paid out
    Corvane::Signal<> RescueTimerStopped;
    Corvane::Signal<> WaterSprayed;          // the fire truck is putting the fire out
    Corvane::Signal<bool> RescueTourShown;   // the camera tour of a rescue map (true: starts)
    Corvane::Signal<bool> CarTutorialShown;  // the first-car tutorial's panel (true: up)
    Corvane::Signal<> StuckOffered;          // stuck with no helicopter: the stuck message
    Corvane::Signal<> IdleHintReset;         // a vehicle got out: the idle hint starts afresh
    Corvane::Signal<const PuzzleCarManager&> BoardGone;

    static PuzzleCarSignals& Get() {
        static PuzzleCarSignals signals;
        return signals;
    }
};
