// The car: tap, start of move, leaving the map, the bump when run into, and the bounce back.
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Board/BoardTiming.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Tween/Tweens.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/Painters/TapTarget.h"
#include "game/Scriptables/LevelMapConfig.h"

namespace {

// Runs a vehicle through one tap. OnClicked passes the tap to the board, OnSetupMove starts the
// movement, and the move ends either in OnFinishMove, at the path's end or outside the view, or in
// a bounce. For a bounce, the object that was run into calls OnResetFromHit on the mover, which
// stops, waits, backs up and goes through IInit again. The coroutine handles are shared state:
// each restart stops the previous run first, except the reset, which refuses to start twice.
constexpr float kArrowDepth = -0.116f;  // a little behind the middle of the roof
constexpr float kViewMargin = 0.2f;     // how far past the view's edge a vehicle counts as gone

}  // namespace

CarBehaviour::CarBehaviour() {
    totalMoveStep = 30;
    arrorOffset = 0.05f;
}

void CarBehaviour::PlaySound(const char* name) {
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySFX(name, 1.0f, false, 0.0f);
}

// Without a board the size is 1, so the arrow can still be placed.
float CarBehaviour::CarSize() const {
    return Puzzle ? PuzzleBoard()->MapConfig().CarSize : 1.0f;
}

// Prefers the drawn model's root, which the view check and the money effect follow, and falls back
// to the vehicle's own transform.
Engine::Vector3 CarBehaviour::ModelRootPosition() const {
    if (Renderer && Renderer->Root) return Renderer->Root->transform().Position();
    return transform().Position();
}

Engine::Vector3 CarBehaviour::LastAnchorPosition() const {
    if (Movement && !Movement->ListAnchors.empty())
        return Movement->ListAnchors.back()->transform().Position();
    return transform().Position();
}

void CarBehaviour::PlaceArrow(const Engine::Vector3& localPosition) {
    if (!vsArrowPath) return;
    Engine::Transform& arrow = vsArrowPath->transform();
    float size = Puzzle ? PuzzleBoard()->MapConfig().ArrowSize : 1.0f;
    arrow.SetLocalScale({size, size, size});
    arrow.SetLocalPosition(localPosition);
    vsArrowPath->SetState(static_cast<int>(MovePath), true);
}

void CarBehaviour::SetArrowLocalPosition(const Engine::Vector3& localPosition) {
    if (vsArrowPath) vsArrowPath->transform().SetLocalPosition(localPosition);
}

void CarBehaviour::ShowArrow(bool isShown) {
    if (vsArrowPath) vsArrowPath->gameObject().SetActive(isShown);
}

// Handles only traffic lights; a subclass that reacts to other kinds calls this first and adds its
// own cases.
void CarBehaviour::OnActionOnPassTile(ObjectCarBehaviour* passBehaviour,
                                      TileBehaviour* /*passTile*/) {
    if (!passBehaviour || passBehaviour->Type() != ObjectType::TrafficLight) return;
    // A red light: one more move, shown at the light.
    if (Puzzle) PuzzleBoard()->PlayAnimMinusTurn(passBehaviour->transform().Position());
    PuzzleCarSignals::Get().LightCrossed.Emit();
    PlaySound(SoundName::TraficLightWarning);
    if (auto* analytics = Corvane::Services::AnalyticService::Instance())
        analytics->LevelCrossTrafficLight();
    EmitGameEvent("LightCrossed", passBehaviour->gameObject().Name());
}

void CarBehaviour::Menu_Init() {
    ObjectCarBehaviour::Menu_Init();
    if (vsArrowPath) vsArrowPath->SetState(static_cast<int>(MovePath), true);
}

// Runs at setup and again after every bounce, so each step here must bear repeating.
Engine::Routine CarBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await ObjectCarBehaviour::IInit(puzzle);
    if (clickable) {
        co_await Tap()->IInit(this);
    } else {
        Engine::Log::Error(gameObject().Name() + ": vehicle without a tap target");
    }
    // With a car size of 1 and the bulldozer's offset of 0.35, the arrow sits at height 1.35.
    PlaceArrow({0.0f, CarSize() + ArrorOffset(), kArrowDepth});
    ShowArrow(true);
    // Precedes the movement's initialisation because the anchors take the start of their route
    // from the cell beneath them.
    if (tileRoad) SnapToTile(tileRoad->WorldToCell(transform().Position()));
    if (Movement) co_await Movement->IInit(this);
    if (Renderer) co_await Renderer->IInit(this);
    // Taps are let in only once movement and renderer are ready; ISetupMove had switched the
    // collider off.
    if (clickable) Tap()->ToggleCollider(true);
    isFinish = false;
}

void CarBehaviour::OnSetupMove() {
    HoldUpdates(false);  // set off while the board still holds the vehicles
    StopCoroutine(animSetupMove);
    animSetupMove = StartCoroutine(ISetupMove());
}

// The collider goes off first so that a second tap on it cannot restart a move under way. The
// board hears of the move last, at least one frame after the movement was started.
Engine::Routine CarBehaviour::ISetupMove() {
    if (clickable) Tap()->ToggleCollider(false);
    if (Movement) co_await Movement->OnStartMove();
    CheckEffect();
    co_await Engine::WaitForNextFrame();
    if (!KeepsArrowOnMove()) ShowArrow(false);
    PuzzleCarHost* play = PuzzleCarHost::Current();
    if (play && play->IsHintShown() && Renderer) Renderer->OnUpdateModelClickHint();
    if (Puzzle) PuzzleBoard()->OnBeginMove(this);
}

void CarBehaviour::OnClicked() {
    PuzzleCarHost* play = PuzzleCarHost::Current();
    // Without a host the count is -1, which passes the zero test, so the vehicle can still be
    // tapped. It also means play is not null inside the branch.
    int moves = play ? play->MovesLeft() : -1;
    if (moves == 0) {
        play->OfferMoreMoves();
        return;
    }
    if (isFinish) return;  // a vehicle that has left ignores taps
    if (Puzzle) PuzzleBoard()->OnBehaviourClicked(this);
}

// Asks every anchor, since any part of the vehicle may meet a block. A vehicle without movement
// counts as blocked.
bool CarBehaviour::GetIsBlocked() {
    if (!Movement) return true;
    for (AnchorBehaviour* anchor : Movement->ListAnchors) {
        if (anchor->IsFoundBlock()) return true;
    }
    return false;
}

bool CarBehaviour::GetIsStopped() {
    if (!Movement) return true;
    for (AnchorBehaviour* anchor : Movement->ListAnchors) {
        if (anchor->IsFoundStopPos()) return true;
    }
    return false;
}

void CarBehaviour::OnResetFromHit(bool isMovebackward) {
    StopCoroutine(animOnhit);
    animOnhit = StartCoroutine(IOnHit(isMovebackward));
}

void CarBehaviour::OnFinishMove() {
    // Set before anything else, so that CheckLeaveView and OnClicked already see the vehicle as
    // gone while the board reacts.
    isFinish = true;
    if (Movement) Movement->OnFinishMove();
    if (Puzzle) PuzzleBoard()->OnEndMove(this, true);
    PuzzleCarHost* play = PuzzleCarHost::Current();
    PuzzleCarBoard* current = PuzzleCarBoard::Of(play ? play->CurrentBoard() : nullptr);
    // Asked after OnEndMove, so the board has already been told that this vehicle left.
    if (current && !current->IsCompletedMap()) current->CheckRecommentHelicopter();
}

void CarBehaviour::OnFinishMoveBackward() {
    // Still busy for the board while it resets.
    if (Movement) Movement->isMove = true;
    // Each anchor reports the end of its own way back, so this is called several times per bounce
    // and only the first call starts the reset.
    if (animReset_.IsRunning()) return;
    animReset_ = StartCoroutine(IResetOnHit());
}

void CarBehaviour::Update() {
    ObjectCarBehaviour::Update();
    CheckLeaveView();
}

void CarBehaviour::CheckLeaveView() {
    // The flag set further down makes this fire once, even though the vehicle stays outside on
    // later frames.
    if (!isCompleteEffect || isCheckFinishMove || isFinish) return;
    PuzzleCarHost* play = PuzzleCarHost::Current();
    Engine::Camera* camera = play ? play->ViewCamera() : Engine::Camera::Main();
    if (!camera) return;
    Engine::Vector3 v = camera->WorldToViewportPoint(ModelRootPosition());
    // The view spans 0 to 1 on both axes, so with the margin a vehicle at x 1.15 is still in and
    // one at 1.25 is gone. A negative z lies behind the camera.
    bool outside = v.x < -kViewMargin || v.x > 1.0f + kViewMargin || v.y < -kViewMargin ||
                   v.y > 1.0f + kViewMargin || v.z < 0.0f;
    if (!outside) return;
    isCheckFinishMove = true;
    OnFinishMove();
}

// Runs on the vehicle that was hit: the mover is sent back, and this one only shakes at the anchor
// standing on the hit tile.
void CarBehaviour::OnHitFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* tileHit,
                             eRotation hitDirection) {
    if (Puzzle) PuzzleBoard()->SetHitEffect(AnimHitDuration, LastAnchorPosition());
    if (hitfrom) hitfrom->OnResetFromHit(true);
    AnchorBehaviour* anchor = tileHit ? tileHit->OnGetAnchorByCarBehaviour(this) : nullptr;
    StopCoroutine(animHit);
    animHit = StartCoroutine(OnAnchorHit(anchor, hitDirection));
    PuzzleCarSignals::Get().Bumped.Emit(*this);
    PlaySound(SoundName::CarImpact);
    EmitGameEvent("Bump", hitfrom ? hitfrom->gameObject().Name() : std::string());
}

void CarBehaviour::OnStopFrom(ObjectCarBehaviour* hitfrom, TileBehaviour* /*tileHit*/,
                              eRotation /*hitDirection*/) {
    // Only a fire truck halts here; the false makes it stay where it stopped instead of backing
    // up.
    if (hitfrom && hitfrom->Type() == ObjectType::FireTruck) hitfrom->OnResetFromHit(false);
}

// Stopping comes first so that the vehicle stands still through the wait; without the backward
// flag the routine ends there.
Engine::Routine CarBehaviour::IOnHit(bool isMovebackward) {
    if (Movement) co_await Movement->OnStartStop();
    if (!isMovebackward) co_return;
    co_await Engine::WaitForSeconds(Board::Timing::kBounceWait);
    if (Movement) Movement->OnStartMovebackward();
}

void CarBehaviour::CheckEffect() {
    if (isCompleteEffect || !Puzzle) return;
    PuzzleBoard()->PlayMoneyAndSliderEffect(ModelRootPosition(), this);
}

Engine::Routine CarBehaviour::OnAnchorHit(AnchorBehaviour* anchor, eRotation moveAnchorDirection) {
    // Ends a shake still running, so that two sequences do not pull the same anchors.
    sequenceHitFrom.Kill();
    if (!anchor || !Movement || Movement->ListAnchors.empty()) co_return;
    using Engine::Tweens;
    Engine::Vector3 push = GetVectorFromRotation(moveAnchorDirection);
    // Directions differing by an odd number are at right angles: 1 against 0 is across, 3 against
    // 1 is along. A negative odd difference leaves -1, which also counts as across.
    bool across =
        (static_cast<int>(moveAnchorDirection) - static_cast<int>(MoveDirection)) % 2 != 0;
    bool middle = anchor->typeAnchor == AnchorBehaviour::TypeAnchor::Middle;
    if (middle && !across && Type() == ObjectType::Container) co_return;  // too long to shake
    // Each moved anchor goes one cell on in the mover's direction (B) and back (E).
    auto out = [&push](AnchorBehaviour* a, float seconds) {
        return Tweens::Move(a->transform(), a->transform().Position() + push, seconds);
    };
    // The target is read while the sequence is being built, before the outward move has begun, so
    // it is the place the anchor started from.
    auto back = [](AnchorBehaviour* a, float seconds) {
        return Tweens::Move(a->transform(), a->transform().Position(), seconds);
    };
    AnchorBehaviour* first = Movement->ListAnchors.front();
    AnchorBehaviour* last = Movement->ListAnchors.back();
    Engine::Sequence sequence = Tweens::NewSequence();
    // An end anchor hit from the side jumps out in 0.05 s, holds for 0.15 s and returns in 0.3 s,
    // half a second in all; a push along the vehicle takes equally long but has no hold.
    if (!middle && across) {
        sequence.Append(out(anchor, 0.05f)).AppendInterval(0.15f).Append(back(anchor, 0.3f));
    } else if (!middle) {
        sequence.Append(out(anchor, 0.2f)).Append(back(anchor, 0.3f));
    } else if (across) {
        // A side hit in the middle moves both ends together, so the whole vehicle shifts.
        sequence.Append(out(first, 0.05f)).Join(out(last, 0.05f)).AppendInterval(0.15f);
        sequence.Append(back(first, 0.3f)).Join(back(last, 0.3f));
    } else {
        for (int i = 0; i < 2; ++i)
            sequence.Append(out(first, 0.2f)).Join(back(last, 0.3f));
    }
    // Puts the vehicle back on the centre of its cell, so no offset from the shake remains.
    sequence.OnComplete([this] {
        if (tileRoad) SnapToTile(tileRoad->WorldToCell(transform().Position()));
    });
    sequenceHitFrom = sequence;
}

// The vehicle is set up again before the board hears that the move ended, with false for a move
// that did not leave the map.
Engine::Routine CarBehaviour::IResetOnHit() {
    co_await IInit(Puzzle);
    if (Puzzle) PuzzleBoard()->OnEndMove(this, false);
    // Takes the cells back, since a start on a free road had given them up.
    ToggleTileStayOn(true);
}

void CarBehaviour::RemapReferences(const Engine::CloneMap& map) {
    ObjectCarBehaviour::RemapReferences(map);
    // Makes a cloned vehicle switch its own arrow, not the source's.
    vsArrowPath = map.Remap(vsArrowPath);
}
