// Base of every board actor's behaviour: its kind, facing and route shape, the board it belongs
// to, and the virtual operations through which the board and other actors talk to it.
#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector3.h"
#include "framework/Utils/Rotation.h"
#include "game/Board/BoardTypes.h"

namespace Engine {
class Tilemap;
}

class ActorPart;
class PuzzleCarBoard;
class PuzzleCarManager;
class BehaviourMovement;
class BehaviourRenderer;
class TapTarget;
class TargetClickable;
class TileBehaviour;

// Created with every actor; no rule reads or writes it.
struct CarData {
    int CountTurn = 0;
    bool IsMove = false;
};

class ObjectCarBehaviour : public Engine::Component {
public:
    // The kinds and route shapes are the board model's.
    using ObjectType = Board::ObjectType;
    using eRotation = Corvane::eRotation;
    using ePath = Board::ePath;
    // Which grid a tile lookup reads; EndRoad lookups find nothing.
    enum class TypeTile : int { Road = 0, EndRoad = 1 };

    static const char* TypeName(ObjectType type);
    static const char* PathName(ePath path);
    static int TurnCount(ePath path);  // 0, 1, 1, 2, 2

    bool IsInit = false;
    BehaviourMovement* Movement = nullptr;
    BehaviourRenderer* Renderer = nullptr;
    PuzzleCarManager* Puzzle = nullptr;
    TargetClickable* clickable = nullptr;
    eRotation MoveDirection = eRotation::Right;
    ePath MovePath = ePath::Forward;
    CarData data;
    Engine::Tilemap* tileRoad = nullptr;
    bool isFinish = false;
    bool isSpawnBySkill = false;
    bool isClickByHint = false;
    int totalMoveStep = 0;     // behind TotalMoveStep()
    float arrorOffset = 0.0f;  // behind ArrorOffset()
    // The map cell whose entry created the actor (a helicopter's pad cell); for tools.
    Engine::Vector3Int mapCell;

    // ---- Virtual operations ----
    // Offset from a cell's lower-left corner to where the actor stands: the cell's centre.
    virtual Engine::Vector3 OffsetTile() const { return {0.5f, 0.5f, 0.0f}; }
    virtual int TotalMoveStep() const { return totalMoveStep; }
    virtual float ArrorOffset() const { return arrorOffset; }
    // On a moving actor whose anchor reached a tile where passBehaviour stands.
    virtual void OnActionOnPassTile(ObjectCarBehaviour* passBehaviour, TileBehaviour* passTile);
    virtual ObjectType Type() const { return ObjectType::Car; }
    virtual void Menu_Init();
    // The actor's own initialisation, run by the board at build time and waited for.
    virtual Engine::Routine IInit(PuzzleCarManager* puzzle);
    // The board asks a tapped actor to start its move.
    virtual void OnSetupMove() {}
    virtual Engine::Routine ISetupMove();
    // A tap, from the actor's TargetClickable.
    virtual void OnClicked() {}
    // Whether the move just started will run into a blocker / end at a stop position.
    virtual bool GetIsBlocked() { return false; }
    virtual bool GetIsStopped() { return false; }
    // The actor this one ran into tells it to stop, and to drive back when isMovebackward.
    virtual void OnResetFromHit(bool /*isMovebackward*/) {}
    virtual void OnFinishMove() {}
    virtual void OnFinishMoveBackward() {}
    virtual void SetupHeliSpace(const Engine::Vector3& /*positionSpace*/) {}
    // Called on an actor that the moving actor hitfrom ran into on tileHit, heading hitDirection.
    virtual void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                           eRotation hitDirection);
    // Called on an actor that is a stop position for the moving actor hitfrom.
    virtual void OnStopFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                            eRotation hitDirection);
    virtual Engine::Routine IOnHit(bool isMovebackward);
    // Every anchor registers on (true) or leaves (false) the tile under it.
    virtual void ToggleTileStayOn(bool isOn);

    // Per-frame work: movement first, then the renderer.
    void Update() override;

    // ---- Non-virtual operations ----
    Engine::Tilemap* GetTileRoad() const { return tileRoad; }
    // Puts the actor at cell-to-world(tile) + OffsetTile.
    void SnapToTile(const Engine::Vector3Int& tile);
    TileBehaviour* GetTileByGrid(TypeTile typetile, const Engine::Vector3Int& cell) const;
    TileBehaviour* GetTileByPosition(TypeTile typetile, const Engine::Vector3& world) const;
    static Engine::Vector3 GetVectorFromRotation(eRotation rotation) {
        return Corvane::Utils::GetVectorFromRotation(rotation);
    }
    bool IsVehicle() const;  // Car, Bulldozer, FireTruck or Container
    // Puzzle and clickable as an actor uses them (null when absent).
    PuzzleCarBoard* PuzzleBoard() const;
    TapTarget* Tap() const;

    // A game event about this actor (its object's name), with the other party's name.
    void EmitGameEvent(const char* event, const std::string& name = {}) const;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The part behind Movement or Renderer; a copy of the actor finds its own again.
    struct PartCache {
        ActorPart* part = nullptr;
        PartCache() = default;
        PartCache(const PartCache& /*other*/) {}
        PartCache& operator=(const PartCache& /*other*/) {
            part = nullptr;
            return *this;
        }
    };
    // Movement and Renderer = the first movement and the first renderer on the object.
    void FindParts();
    // The part that Movement (Renderer) holds, looked up again only when the field changed;
    // null without one.
    ActorPart* MovementPart();
    ActorPart* RendererPart();

    PartCache movementPart_;
    PartCache rendererPart_;
};
