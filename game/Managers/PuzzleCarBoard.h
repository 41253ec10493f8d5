// What the actors and their tap targets may ask of the board they stand on, without the
// board's header (which knows every actor kind). PuzzleCarManager implements it; an actor
// reaches it through its Puzzle pointer with Of.
#pragma once

class CarBehaviour;
class HelicopterBehaviour;
class ObjectCarBehaviour;
class PuzzleCarManager;
struct LevelMapConfig;
namespace Engine {
class GameObject;
class Tilemap;
struct Vector3;
}  // namespace Engine

class PuzzleCarBoard {
public:
    virtual ~PuzzleCarBoard() = default;

    // The board behind a board pointer (null for null), and the first board among an object
    // and its parents, inactive ones included; both are defined beside the board.
    static PuzzleCarBoard* Of(PuzzleCarManager* board);
    static PuzzleCarManager* Above(const Engine::GameObject& object);

    virtual const LevelMapConfig& MapConfig() const = 0;
    virtual Engine::Tilemap* RoadGrid() const = 0;      // where the actors' road tiles lie
    virtual Engine::GameObject* ActorRoot() const = 0;  // the parent of the map's actors
    virtual bool IsInsideMapArea(const Engine::Vector3& world) const = 0;
    virtual bool IsCompletedMap() const = 0;

    virtual void OnBehaviourClicked(ObjectCarBehaviour* behaviour) = 0;
    virtual void OnBeginMove(ObjectCarBehaviour* behavour) = 0;
    virtual void OnEndMove(ObjectCarBehaviour* behaviour, bool isSuccess) = 0;
    virtual void OnOffClickableCarCantRunInHint(bool isOn) = 0;
    virtual void OnOffOutlineAllCar(bool isOn) = 0;
    virtual void OnOffGlimmerAllCar(bool isOn) = 0;
    virtual void CheckRecommentHelicopter() = 0;
    virtual void OnCompleteRecommentHelicopter() = 0;
    // A helicopter grown on a pad joins the board's helicopters (once).
    virtual void AddHelicopter(HelicopterBehaviour* helicopter) = 0;
    virtual void MarkWinByRescueCar() = 0;  // the fire truck reached the fire

    virtual void SetHitEffect(float timehit, const Engine::Vector3& worldPosHit) = 0;
    virtual void PlayMoneyAndSliderEffect(const Engine::Vector3& pos, CarBehaviour* car) = 0;
    virtual void PlayEffect(const Engine::Vector3& pos, CarBehaviour* car) = 0;
    virtual void PlayAnimMinusTurn(const Engine::Vector3& pos) = 0;
};
