// The car, and the base of every vehicle: tap, start of move, leaving the map, being run into
// (the bump), and bouncing back to its start.
#pragma once

#include <string>

#include "engine/Core/Routine.h"
#include "engine/Tween/Sequence.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"

namespace Engine {
class VisualStateSwitcher;
}

class CarBehaviour : public ObjectCarBehaviour {
    UNJAM_COMPONENT(CarBehaviour)
public:
    static constexpr float AnimHitDuration = 0.5f;
    static constexpr float AnimhitDelayDuration = 0.2f;

    CarBehaviour();

    Engine::VisualStateSwitcher* vsArrowPath = nullptr;  // route arrow, one state per ePath
    Engine::Coroutine animSetupMove;
    Engine::Coroutine animHit;
    Engine::Coroutine animOnhit;
    bool isCompleteEffect = false;   // the coin effect played: the vehicle will leave
    bool isCheckFinishMove = false;  // the leave-the-view check has fired
    Engine::Sequence sequenceHitFrom;

    int TotalMoveStep() const override { return 30; }
    float ArrorOffset() const override { return 0.05f; }
    ObjectType Type() const override { return ObjectType::Car; }
    void OnActionOnPassTile(ObjectCarBehaviour* passBehaviour, TileBehaviour* passTile) override;
    void Menu_Init() override;
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    void OnSetupMove() override;
    Engine::Routine ISetupMove() override;
    void OnClicked() override;
    bool GetIsBlocked() override;
    bool GetIsStopped() override;
    void OnResetFromHit(bool isMovebackward) override;
    void OnFinishMove() override;
    void OnFinishMoveBackward() override;
    void Update() override;
    void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                   eRotation hitDirection) override;
    void OnStopFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                    eRotation hitDirection) override;
    Engine::Routine IOnHit(bool isMovebackward) override;

    // Asks the board for the coin effect once per move.
    virtual void CheckEffect();
    // The bump animation of the anchor that was run into.
    Engine::Routine OnAnchorHit(AnchorBehaviour* anchor, eRotation moveAnchorDirection);
    // Re-initialisation after backing up to the start.
    Engine::Routine IResetOnHit();

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // Whether the route arrow stays up when a move starts: the vehicle will come back.
    virtual bool KeepsArrowOnMove() { return GetIsBlocked(); }
    void SetArrowLocalPosition(const Engine::Vector3& localPosition);
    static void PlaySound(const char* name);
    // The leave-the-view check of the per-frame work.
    void CheckLeaveView();
    // Route arrow: scaled to the map's arrow size, at this local position, showing MovePath.
    void PlaceArrow(const Engine::Vector3& localPosition);
    void ShowArrow(bool isShown);
    // The map's vehicle size (1 without a board).
    float CarSize() const;
    // Where effects and the view check look: the model root, else the actor itself.
    Engine::Vector3 ModelRootPosition() const;
    Engine::Vector3 LastAnchorPosition() const;

    Engine::Coroutine animReset_;  // one reset per bounce
};
