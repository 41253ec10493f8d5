// The automatic player shared by autoplay and the level validator: it reads the board the way a
// careful player looks at it and taps through the real input path until the map ends.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class HeadlessSession;
class ObjectCarBehaviour;
class CarBehaviour;
class HelicopterBehaviour;
class PedestrianBehaviour;
class TrafficLightBehaviour;
class PuzzleCarManager;
class GameplayManager;
struct LevelMapConfig;

// How one map went.
struct MapOutcome {
    bool won = false;
    int moves = 0;  // moves spent, traffic-light fines included
    int taps = 0;   // touches on actors (helicopter picks included)
    int helicopterLifts = 0;
    int pedestrianHits = 0;
    int crossings = 0;       // vehicles sent over a pedestrian's crossing
    int lightsOnTheWay = 0;  // vehicles sent past a traffic light, red or green
    int rocksCleared = 0;
    int rocksLeft = 0;           // rocks still standing when the map ended
    float waitedSeconds = 0.0f;  // spent waiting for a clear crossing or a green light
    float seconds = 0.0f;        // game time from the first look to the end of the map
    std::string error;           // why the player gave up, when it did
};

class AutoplayPlayer {
public:
    explicit AutoplayPlayer(HeadlessSession& session);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // Called just before each vehicle is tapped (autoplay reads the coins of the last leaver).
    std::function<void(ObjectCarBehaviour&)> onBeforeTap;

    // Plays the session's current board until it is won, lost or nothing more can be done.
    MapOutcome PlayMap(int maxTaps = 500);

    // Seconds from a tap to the front of a vehicle reaching entry k of its route.
    static float ArrivalSeconds(int k);

private:
    // What a pedestrian was last seen doing; the start of a pause is only known once it has
    // been seen walking before it.
    struct PedestrianWatch {
        bool walking = false;
        bool seenWalking = false;
        double pausedSince = -1.0;
    };

    struct Choice {
        ObjectCarBehaviour* vehicle = nullptr;
        HelicopterBehaviour* helicopter = nullptr;
        CarBehaviour* carried = nullptr;  // the car the helicopter takes
        bool wait = false;                // nothing safe to tap yet
    };

    Choice Choose();
    // Passable vehicles in the order worth trying: the fire truck, then whatever clears its way
    // or a rock's, then the rest in the board's order.
    std::vector<CarBehaviour*> Candidates(PuzzleCarManager& board);
    bool CrossingIsClear(CarBehaviour& vehicle) const;
    // The last entry of the vehicle's route on the pedestrian's walk, or -1.
    static int LastCrossing(const CarBehaviour& vehicle, const PedestrianBehaviour& pedestrian);
    // Entries of the vehicle's route where a traffic light stands, with the light.
    std::vector<std::pair<int, const TrafficLightBehaviour*>> LightsOnRoute(
        const CarBehaviour& vehicle) const;
    // A red light would be met on the way when starting after delay seconds.
    bool MeetsRedLight(CarBehaviour& vehicle, float delay) const;
    HelicopterBehaviour* FreeHelicopter(PuzzleCarManager& board) const;
    CarBehaviour* BestCarToLift(PuzzleCarManager& board) const;

    void TapVehicle(ObjectCarBehaviour& vehicle, MapOutcome& outcome);
    void LiftWithHelicopter(HelicopterBehaviour& helicopter, CarBehaviour& car,
                            MapOutcome& outcome);
    void Touch(ObjectCarBehaviour& actor);
    // Closes a tutorial panel of the in-level interface that covers the board, with its own
    // button; false when none is up.
    bool DismissPanel();
    static constexpr int kMaxDismissals = 8;  // per map, in case a panel will not close
    static constexpr float kTutorialLimitSeconds = 10.0f;
    // The played map's configuration; null on a board built outside a level.
    const LevelMapConfig* CurrentMapConfig() const;
    // One frame at a time, so that pedestrians are watched on every frame.
    void Step(int frames);
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    void Watch();
    bool MapOver() const;
    bool Won() const;
    double Now() const;

    HeadlessSession& session_;
    GameplayManager& gameplay_;
    std::unordered_map<const PedestrianBehaviour*, PedestrianWatch> pedestrians_;
    int listener_ = 0;
    int hits_ = 0;
    int lifts_ = 0;
    int rocks_ = 0;
};
