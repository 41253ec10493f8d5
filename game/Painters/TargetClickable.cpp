// Tap targets: the collider the touch ray hits, and what a tap on an actor or a pad sets off.
#include "game/Painters/TargetClickable.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/BoxCollider.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/UserData/UserDataService.h"

using ObjectType = ObjectCarBehaviour::ObjectType;

// The upcast needs the full class, so it lives here: an actor that knows TargetClickable by
// forward declaration alone cannot convert the pointer itself.
TapTarget* TapTarget::Of(TargetClickable* target) {
    return target;
}

TargetClickable* TapTarget::In(const Engine::GameObject& object) {
    return object.GetComponentInChildren<TargetClickable>(true);
}

// Has no wait inside, so both fields are set in one go. Until then Behaviour is null, unless set
// elsewhere, and a release takes the pad branch.
Engine::Routine TargetClickable::IInit(ObjectCarBehaviour* behaviour) {
    Behaviour = behaviour;
    _collider = GetComponent<Engine::BoxCollider>();
    co_return;
}

// Does nothing while _collider is null, as before IInit or on an object with no box.
void TargetClickable::ToggleCollider(bool isOn) {
    if (_collider) _collider->SetEnabled(isOn);
}

// May return null when there is no actor board, no board above and no current play; OnInputRelease
// checks before using PuzzleCarBoard::Of, but VehicleTapped passes the pointer on as it is.
PuzzleCarManager* TargetClickable::Board() const {
    if (Behaviour && Behaviour->Puzzle) return Behaviour->Puzzle;
    if (PuzzleCarManager* own = PuzzleCarBoard::Above(gameObject())) return own;
    PuzzleCarHost* play = PuzzleCarHost::Current();
    return play ? play->CurrentBoard() : nullptr;
}

void TargetClickable::OnInputRelease() {
    GameEvent tap;
    tap.event = "Tap";
    tap.actor = Behaviour ? Behaviour->gameObject().Name() : gameObject().Name();
    GameEvents::Emit(std::move(tap));

    PuzzleCarManager* board = Board();
    if (!Behaviour) {  // a helicopter pad
        if (board) PuzzleCarBoard::Of(board)->OnCompleteRecommentHelicopter();
        OfferHelicopter();
        return;
    }
    // The actor must outlive OnClicked, since its Type is read afterwards. The signals below
    // therefore reach listeners after the actor has reacted to the tap.
    ObjectCarBehaviour* actor = Behaviour;
    actor->OnClicked();
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayHaptic(Engine::HapticType::Selection);
    }
    switch (actor->Type()) {
        case ObjectType::Car:
        case ObjectType::FireTruck:
        case ObjectType::Container:
            // Level play moves its tutorials on and restarts the idle hint.
            PuzzleCarSignals::Get().VehicleTapped.Emit(board);
            break;
        case ObjectType::Helicopter:
            if (board) PuzzleCarBoard::Of(board)->OnCompleteRecommentHelicopter();
            break;
        default:
            break;
    }
}

// With no current play, or a play without a price, this logs an error and returns 0, which any
// balance of 0 or more can pay.
std::int32_t TargetClickable::HelicopterPrice() {
    PuzzleCarHost* play = PuzzleCarHost::Current();
    if (std::optional<std::int32_t> price = play ? play->HelicopterPrice() : std::nullopt)
        return *price;
    Engine::Log::Error("OfferHelicopter: no helicopter booster price; offering it at 0 coins");
    return 0;
}

void TargetClickable::OfferHelicopter() {
    // Read once and captured by value, so the amount shown, compared with the balance and deducted
    // is the same even if the bar's price changes meanwhile.
    const std::int32_t price = HelicopterPrice();
    UserDataService* user = UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
    PopupBoosterData data;
    data.isHelicopter = true;
    data.isEnoughMoney = user && user->Record()->CurrentCoin >= price;
    data.moneyCount = price;
    // The pad lives as long as its map, which the popup does not outlive.
    data.OnCompleteAds = [this] { ResetHeli(); };
    // The coins go before the announcement, so a listener that reads the balance finds the reduced
    // one: 500 coins at a price of 200 show as 300.
    data.OnCompleteMoney = [this, price] {
        if (UserDataService::HasInstance()) UserDataService::Instance()->MinusCoin(price);
        Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
        ResetHeli();
    };
    // The booster popup decides between the ad and the coin path.
    auto* gui = Corvane::GUI::GUIManagerBase::Instance();
    if (!gui || !gui->ShowGUI(Corvane::GUI::GUIName::GUI_PopupBoosterHandler, {data}))
        Engine::Log::Error("OfferHelicopter: the booster popup could not be shown");
}

void TargetClickable::ResetHeli() {
    if (auto* pad = GetComponent<HeliSpaceController>()) pad->OnResetHelicopter();
}

// The router holds plain pointers per finger; without this, lifting a finger after the target died
// would call into freed memory.
void TargetClickable::OnDestroy() {
    if (ClickableGameObject::HasInstance()) ClickableGameObject::Instance()->Forget(this);
}

// Points a clone at its own actor and collider instead of those of the object it was copied from.
void TargetClickable::RemapReferences(const Engine::CloneMap& map) {
    Behaviour = map.Remap(Behaviour);
    _collider = map.Remap(_collider);
}
