// What an actor's behaviour asks of the movement and the renderer on its object. The behaviour
// holds them by their own classes but drives them through this, so its file does not depend
// on theirs while they read their actor.
#pragma once

class ObjectCarBehaviour;
class BehaviourMovement;
class BehaviourRenderer;

class ActorPart {
public:
    // The part in its role on the actor; null for the other role.
    virtual BehaviourMovement* AsMovement() { return nullptr; }
    virtual BehaviourRenderer* AsRenderer() { return nullptr; }
    // Editor set-up, before the actor snaps to its cell: the movement lays its anchors out.
    virtual void BeforeMenuInit(ObjectCarBehaviour& /*actor*/) {}
    // Editor set-up of the part itself, once the actor stands on its cell.
    virtual void MenuInitPart(ObjectCarBehaviour& actor) = 0;
    // The part's per-frame work.
    virtual void UpdatePart() = 0;
    // Every anchor of the movement registers on (true) or leaves (false) the tile under it.
    virtual void ToggleAnchorsStay(bool /*isOn*/) {}

protected:
    ActorPart() = default;
    ActorPart(const ActorPart&) = default;
    ActorPart& operator=(const ActorPart&) = default;
    ~ActorPart() = default;
};
