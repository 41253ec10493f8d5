// The pedestrian's walk start, the accident (throw, scream, flash) and what follows it: the
// tutorial that undoes it, or the pedestrian-hit screen's revive or give-up.
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Tween/Tweens.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"

Engine::Routine PedestrianBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await StepActorBehaviour::IInit(puzzle);
    OnSetupMove();
}

void PedestrianBehaviour::OnSetupMove() {
    ObjectCarBehaviour::OnSetupMove();
    Restart(animSetupMove, ISetupMove());
}

Engine::Routine PedestrianBehaviour::ISetupMove() {
    // Run on the movement, so the accident's OnFinishMove stops the start wait too: awaited
    // here directly, it would outlive this sequence and get the pedestrian up again.
    if (Movement) co_await Movement->StartCoroutine(Movement->OnStartMove());
    co_await Engine::WaitForNextFrame();
}

void PedestrianBehaviour::OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* /*tileHit*/,
                                    eRotation hitDirection) {
    isFinish = true;
    StopCoroutine(animSetupMove);            // a walk about to start stays off
    if (Movement) Movement->OnFinishMove();  // off every tile: nothing is hit twice
    if (Puzzle) {
        Engine::Vector3 at = Movement && !Movement->ListAnchors.empty()
                                 ? Movement->ListAnchors.back()->transform().Position()
                                 : transform().Position();
        PuzzleBoard()->SetHitEffect(AnimHitDuration, at);
    }
    if (hitfrom && hitfrom->Movement) hitfrom->Movement->isMove = false;
    PlayThrow(hitDirection);
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySFX(SoundName::PedestrianImpact, 1.0f, false, 0.0f);
    EmitGameEvent("PedestrianHit", hitfrom ? hitfrom->gameObject().Name() : std::string());
    PuzzleCarSignals::Get().PedestrianHit.Emit(*this);
    Restart(popup_, IShowPopupHitPerdestrian(hitfrom));
}

void PedestrianBehaviour::PlayThrow(eRotation hitDirection) {
    StopCoroutine(animHit);
    sequenceHitFrom.Kill();
    if (!Movement) return;
    Engine::Vector3 push = GetVectorFromRotation(hitDirection);
    sequenceHitFrom = Engine::Tweens::NewSequence();
    for (AnchorBehaviour* anchor : Movement->ListAnchors) {
        Engine::Transform& t = anchor->transform();
        sequenceHitFrom.Join(Engine::Tweens::Move(t, t.Position() + push, kThrowMove));
    }
    sequenceHitFrom.AppendInterval(kThrowHold);
}

Engine::Routine PedestrianBehaviour::IShowPopupHitPerdestrian(ObjectCarBehaviour* hitfrom) {
    co_await Engine::WaitForSeconds(kPopupDelay);
    // Level play shows what follows; a board alone has nobody to ask and stays stopped.
    PuzzleCarHost* play = PuzzleCarHost::Current();
    if (play && play->ShowPedestrianTutorial()) {
        Revive(hitfrom);
        co_return;
    }
    if (choice_) choice_->gone = true;  // an older screen's answers no longer count
    auto pending = std::make_shared<PendingChoice>();
    choice_ = pending;
    if (play) {
        play->AskAfterPedestrianHit(
            [this, hitfrom, pending] {
                if (pending->gone) return;
                pending->waiting = false;
                Revive(hitfrom);
            },
            [pending] { pending->waiting = false; });
    }
    while (pending->waiting)
        co_await Engine::WaitForNextFrame();
}

void PedestrianBehaviour::Revive(ObjectCarBehaviour* hitfrom) {
    if (hitfrom) {
        if (hitfrom->Movement) hitfrom->Movement->isMove = true;
        hitfrom->OnResetFromHit(true);
    }
    ReInitPerdestrian();
}

void PedestrianBehaviour::OnDestroy() {
    if (choice_) choice_->gone = true;
    choice_.reset();
}

void PedestrianBehaviour::ReInitPerdestrian() {
    PuzzleCarHost* play = PuzzleCarHost::Current();
    PuzzleCarManager* board = play && play->CurrentBoard() ? play->CurrentBoard() : Puzzle;
    if (!board) Engine::Log::Error(gameObject().Name() + ": revived without a board");
    sequenceHitFrom.Kill();
    Restart(reinit_, IInit(board));
}
