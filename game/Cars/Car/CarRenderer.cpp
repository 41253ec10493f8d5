// Vehicle renderer: the model between the two rear anchors, the exhaust while driving forward,
// and the tap on a hint-highlighted vehicle.
#include "game/Cars/Car/CarRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/Scriptables/LevelMapConfig.h"

Engine::Routine CarRenderer::IInit(ObjectCarBehaviour* behaviour) {
    InitVehicle(behaviour, behaviour && behaviour->Puzzle
                               ? behaviour->PuzzleBoard()->MapConfig().CarSize
                               : 1.0f);
    co_return;
}

void CarRenderer::OnUpdateRenderer() {
    if (!isInit) return;
    OnUpdateModel(false);
    HideOnceGone();
    if (!psSmoke) return;
    BehaviourMovement* movement = Behaviour ? Behaviour->Movement : nullptr;
    bool forward = movement && movement->IsMovingForward();
    if (forward && !psSmoke->IsPlaying()) {
        psSmoke->Play(true);
    } else if (!forward && psSmoke->IsPlaying()) {
        psSmoke->Stop(true);
    }
}

void CarRenderer::HideOnceGone() {
    if (!Root || !Behaviour) return;
    // The vehicle stays where it stopped after leaving; past the map it is not drawn, or a
    // camera move would show it parked at the edge or under the top bar.
    const PuzzleCarBoard* board = Behaviour->PuzzleBoard();
    const bool gone =
        Behaviour->isFinish && board && !board->IsInsideMapArea(Root->transform().Position());
    if (Root->ActiveSelf() == gone) Root->SetActive(!gone);
}

void CarRenderer::OnUpdateModelClickHint() {
    if (Behaviour) Behaviour->isClickByHint = true;
    if (glimmerEffect) glimmerEffect->SetActive(false);
    if (Model) {
        if (auto* outline = Model->GetComponent<Engine::Outline>()) outline->SetEnabled(false);
    }
    PuzzleCarHost* play = PuzzleCarHost::Current();
    if (PuzzleCarBoard* current = PuzzleCarBoard::Of(play ? play->CurrentBoard() : nullptr))
        current->OnOffClickableCarCantRunInHint(true);
    PuzzleCarSignals::Get().HintCarTapped.Emit();
}

void CarRenderer::RemapReferences(const Engine::CloneMap& map) {
    BehaviourRenderer::RemapReferences(map);
    psSmoke = map.Remap(psSmoke);
    glimmerEffect = map.Remap(glimmerEffect);
}
