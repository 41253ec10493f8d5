// A pedestrian: walks back and forth on its crossing from the moment its map is built, is run
// over by a vehicle reaching a tile it stands on, and can be revived.
#pragma once

#include <memory>

#include "game/Cars/Common/StepActorBehaviour.h"

class PedestrianBehaviour : public StepActorBehaviour {
    UNJAM_COMPONENT(PedestrianBehaviour)
public:
    static constexpr float kThrowMove = 0.2f;   // the throw's slide, seconds
    static constexpr float kThrowHold = 0.2f;   // then it lies still, seconds
    static constexpr float kPopupDelay = 0.5f;  // from the accident to the choice, seconds

    ObjectType Type() const override { return ObjectType::Pedestrian; }
    void Menu_Init() override { ObjectCarBehaviour::Menu_Init(); }
    // The shared initialisation, then the walk starts.
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    void OnClicked() override {}
    void OnSetupMove() override;
    Engine::Routine ISetupMove() override;
    void OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                   eRotation hitDirection) override;

    // The revive: initialised again on the current board, walking after the usual wait.
    void ReInitPerdestrian();
    // After an accident: the pedestrian tutorial, or the pedestrian-hit screen's choice.
    Engine::Routine IShowPopupHitPerdestrian(ObjectCarBehaviour* hitfrom);

    void OnDestroy() override;

private:
    // The open question of the hit screen, shared with its answers, which may come late.
    struct PendingChoice {
        bool waiting = true;
        bool gone = false;  // the pedestrian went away: answers do nothing
    };
    std::shared_ptr<PendingChoice> choice_;
    Engine::Coroutine popup_;  // the running IShowPopupHitPerdestrian
    Engine::Coroutine reinit_;

    void Revive(ObjectCarBehaviour* hitfrom);
    void PlayThrow(eRotation hitDirection);
};
