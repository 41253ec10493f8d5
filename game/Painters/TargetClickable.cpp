// Tap targets: the collider the touch ray hits, and what a tap on an actor or a pad sets off.
#include "game/Painters/TargetClickable.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "framework/GUI/GUIManagerBase.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"

using ObjectType = ObjectCarBehaviour::ObjectType;

Engine::Routine TargetClickable::IInit(ObjectCarBehaviour* behaviour) {
    Behaviour = behaviour;
    _collider = GetComponent<Engine::BoxCollider>();
    co_return;
}

void TargetClickable::ToggleCollider(bool isOn) {
    if (_collider) _collider->SetEnabled(isOn);
}

PuzzleCarManager* TargetClickable::Board() const {
    if (Behaviour && Behaviour->Puzzle) return Behaviour->Puzzle;
    if (auto* own = gameObject().GetComponentInParent<PuzzleCarManager>(true)) return own;
    return GameplayManager::Instance() ? GameplayManager::Instance()->Puzzle : nullptr;
}

void TargetClickable::OnInputRelease() {
    GameEvent tap;
    tap.event = "Tap";
    tap.actor = Behaviour ? Behaviour->gameObject().Name() : gameObject().Name();
    GameEvents::Emit(std::move(tap));

    PuzzleCarManager* board = Board();
    if (!Behaviour) {  // a helicopter pad
        if (board) board->OnCompleteRecommentHelicopter();
        OfferHelicopter();
        return;
    }
    ObjectCarBehaviour* actor = Behaviour;
    actor->OnClicked();
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayHaptic(Engine::HapticType::Selection);
    }
    GameplayManager* play = GameplayManager::Instance();
    switch (actor->Type()) {
        case ObjectType::Car:
        case ObjectType::FireTruck:
        case ObjectType::Container:
            if (!play) break;
            if (play->isTutorialCar && board) {
                board->OnCompleteShowTutorialCar();
                board->ShowTutorialCar();
            }
            if (play->isTutorialRescueCar && board) {
                board->OnCompleteTutorialRescueCar();
                board->CheckHandTutorialFireTruck();
            }
            if (play->isSupportUser) play->ResetNoAction();
            break;
        case ObjectType::Helicopter:
            if (board) board->OnCompleteRecommentHelicopter();
            break;
        default:
            break;
    }
}

void TargetClickable::OfferHelicopter() {
    // The booster popup decides between the ad and the coin path.
    if (auto* gui = Corvane::GUI::GUIManagerBase::Instance()) {
        gui->ShowGUI(Corvane::GUI::GUIName::GUI_PopupBoosterHandler);
    }
}

void TargetClickable::OnDestroy() {
    if (ClickableGameObject::HasInstance()) ClickableGameObject::Instance()->Forget(this);
}

void TargetClickable::RemapReferences(const Engine::CloneMap& map) {
    Behaviour = map.Remap(Behaviour);
    _collider = map.Remap(_collider);
}
