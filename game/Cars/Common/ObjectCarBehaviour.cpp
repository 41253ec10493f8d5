// Shared actor behaviour: enumeration names, the base initialisation and editor set-up, the
// per-frame relay to movement and renderer, snapping and road tile look-ups.
#include "game/Cars/Common/ObjectCarBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Grid/Tilemap.h"
#include "game/Cars/Common/ActorPart.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/PuzzleCarBoard.h"
#include "game/Painters/TapTarget.h"

namespace {

// The part on object that field holds in its role (as); the cached one while it still is.
template <class Role>
ActorPart* PartBehind(const Engine::GameObject& object, Role* field, Role* (ActorPart::*as)(),
                      ActorPart*& cached) {
    // The cached part is asked for its role again on each call, so assigning another component to
    // the field is noticed without any notification.
    if (!field) return nullptr;
    if (cached && (cached->*as)() == field) return cached;
    cached = nullptr;
    for (ActorPart* part : object.GetComponents<ActorPart>()) {
        if ((part->*as)() == field) return cached = part;
    }
    // Reached when the field holds a component of another object, as only this object's parts are
    // searched. Nothing is cached then, so the next call searches again.
    return nullptr;
}

}  // namespace

const char* ObjectCarBehaviour::TypeName(ObjectType type) {
    return Board::TypeName(type);
}

const char* ObjectCarBehaviour::PathName(ePath path) {
    return Board::PathName(path);
}

int ObjectCarBehaviour::TurnCount(ePath path) {
    return Board::TurnCount(path);
}

bool ObjectCarBehaviour::IsVehicle() const {
    return Board::IsVehicle(Type());
}

PuzzleCarBoard* ObjectCarBehaviour::PuzzleBoard() const {
    return PuzzleCarBoard::Of(Puzzle);
}

TapTarget* ObjectCarBehaviour::Tap() const {
    return TapTarget::Of(clickable);
}

void ObjectCarBehaviour::OnActionOnPassTile(ObjectCarBehaviour* /*passBehaviour*/,
                                            TileBehaviour* /*passTile*/) {}

void ObjectCarBehaviour::OnHitFrom(ObjectCarBehaviour* /*hitfrom*/, TileBehaviour* /*tileHit*/,
                                   eRotation /*hitDirection*/) {}

void ObjectCarBehaviour::OnStopFrom(ObjectCarBehaviour* /*hitfrom*/, TileBehaviour* /*tileHit*/,
                                    eRotation /*hitDirection*/) {}

Engine::Routine ObjectCarBehaviour::ISetupMove() {
    co_return;
}

Engine::Routine ObjectCarBehaviour::IOnHit(bool /*isMovebackward*/) {
    co_return;
}

void ObjectCarBehaviour::Menu_Init() {
    Puzzle = PuzzleCarBoard::Above(gameObject());
    tileRoad = Puzzle ? PuzzleBoard()->RoadGrid() : nullptr;
    FindParts();
    ActorPart* movement = MovementPart();
    // The movement gets its turn twice: once before the actor snaps to its cell, and once after,
    // when the final position is known.
    if (movement) movement->BeforeMenuInit(*this);
    if (tileRoad) SnapToTile(tileRoad->WorldToCell(transform().Position()));
    if (movement) movement->MenuInitPart(*this);
    // The renderer comes after the movement because it copies the movement's anchor list and
    // places the model from it.
    if (ActorPart* renderer = RendererPart()) renderer->MenuInitPart(*this);
    Engine::Log::Error("Finish Base Menu Init");
}

// Finds the parts but does not initialise them; StepActorBehaviour's override does that after
// waiting for this one. IsInit is therefore already true while the parts are still being set up.
Engine::Routine ObjectCarBehaviour::IInit(PuzzleCarManager* puzzle) {
    Puzzle = puzzle;
    FindParts();
    clickable = TapTarget::In(gameObject());
    // A missing board is only logged. The road grid is then null, so tile look-ups return null and
    // SnapToTile logs and leaves the actor in place.
    if (!puzzle) Engine::Log::Error(gameObject().Name() + ": initialised without a board");
    tileRoad = puzzle ? PuzzleBoard()->RoadGrid() : nullptr;
    isFinish = false;
    IsInit = true;
    co_return;
}

void ObjectCarBehaviour::FindParts() {
    Movement = nullptr;
    Renderer = nullptr;
    movementPart_.part = rendererPart_.part = nullptr;
    for (ActorPart* part : gameObject().GetComponents<ActorPart>()) {
        // The assignment inside the condition leaves the field null for a part without the role,
        // so the search goes on; the first match ends it for that role.
        if (!Movement && (Movement = part->AsMovement())) movementPart_.part = part;
        if (!Renderer && (Renderer = part->AsRenderer())) rendererPart_.part = part;
    }
}

ActorPart* ObjectCarBehaviour::MovementPart() {
    return PartBehind(gameObject(), Movement, &ActorPart::AsMovement, movementPart_.part);
}

ActorPart* ObjectCarBehaviour::RendererPart() {
    return PartBehind(gameObject(), Renderer, &ActorPart::AsRenderer, rendererPart_.part);
}

// The movement goes first so that the renderer places the model from this frame's anchor
// positions, not from those of the frame before.
void ObjectCarBehaviour::Update() {
    if (ActorPart* movement = MovementPart()) movement->UpdatePart();
    if (ActorPart* renderer = RendererPart()) renderer->UpdatePart();
}

void ObjectCarBehaviour::ToggleTileStayOn(bool isOn) {
    if (!Movement) {
        Engine::Log::Error(gameObject().Name() + ": ToggleTileStayOn without a movement");
        return;
    }
    // Movement can be set and still have no part here, when it belongs to another object; that
    // case gets its own message.
    ActorPart* movement = MovementPart();
    if (!movement) {
        Engine::Log::Error(gameObject().Name() +
                           ": ToggleTileStayOn with a movement of another object");
        return;
    }
    movement->ToggleAnchorsStay(isOn);
}

void ObjectCarBehaviour::SnapToTile(const Engine::Vector3Int& tile) {
    if (!tileRoad) {
        Engine::Log::Error(gameObject().Name() + ": SnapToTile without a road grid");
        return;
    }
    // With unit cells and the grid's origin at zero, cell (3, 2) has its corner at (3, 2), and the
    // default offset puts the actor at (3.5, 2.5).
    transform().SetPosition(tileRoad->CellToWorld(tile) + OffsetTile());
}

TileBehaviour* ObjectCarBehaviour::GetTileByGrid(TypeTile typetile,
                                                 const Engine::Vector3Int& cell) const {
    if (typetile != TypeTile::Road || !tileRoad) return nullptr;
    Engine::GameObject* object = tileRoad->GetInstantiatedObject(cell);
    // A cell without a created object and an object without a TileBehaviour both give null, so
    // callers must test the result.
    return object ? object->GetComponent<TileBehaviour>() : nullptr;
}

TileBehaviour* ObjectCarBehaviour::GetTileByPosition(TypeTile typetile,
                                                     const Engine::Vector3& world) const {
    // GetTileByGrid repeats this test, but the grid is already needed here to turn the position
    // into a cell.
    if (typetile != TypeTile::Road || !tileRoad) return nullptr;
    return GetTileByGrid(typetile, tileRoad->WorldToCell(world));
}

void ObjectCarBehaviour::EmitGameEvent(const char* event, const std::string& name) const {
    GameEvent e;
    e.event = event;
    e.actor = gameObject().Name();
    e.name = name;
    GameEvents::Emit(std::move(e));
}

// Puzzle and tileRoad are not remapped, so they are not redirected to copies; IInit sets both
// anew. The part caches copy as empty, so a copied actor searches its own object for its parts.
void ObjectCarBehaviour::RemapReferences(const Engine::CloneMap& map) {
    Movement = map.Remap(Movement);
    Renderer = map.Remap(Renderer);
    clickable = map.Remap(clickable);
}
