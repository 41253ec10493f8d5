// A road or pad tile's record of who stands on it: the only way actors see each other.
#pragma once

#include <vector>

#include "engine/Core/Component.h"

namespace Engine {
class SpriteRenderer;
}

class ObjectCarBehaviour;
class AnchorBehaviour;

class TileBehaviour : public Engine::Component {
    UNJAM_COMPONENT(TileBehaviour)
public:
    bool IsWalkable = true;
    bool IsFloatable = false;
    Engine::SpriteRenderer* getimg = nullptr;  // debug colouring only
    std::vector<ObjectCarBehaviour*> CarsOcuppy;  // each actor at most once
    std::vector<AnchorBehaviour*> AnchorsOcuppy;  // each anchor at most once
    bool IsOcuppy = false;                        // CarsOcuppy is not empty
    bool IsFinishRoad = false;

    virtual void OnStayOnTile(ObjectCarBehaviour* behaviour, AnchorBehaviour* anchor);
    // Removes the actor as a whole, even if another of its anchors still stands here.
    virtual void OnStayOutOnTile(ObjectCarBehaviour* behaviour, AnchorBehaviour* anchor);
    // Another actor than checker stands here.
    virtual bool OnGetStatusOccupy(const ObjectCarBehaviour* checker) const;
    // The first occupant other than checker, or null.
    virtual ObjectCarBehaviour* OnGetObjectOccupy(const ObjectCarBehaviour* checker) const;
    // The first anchor here that belongs to checker, or null.
    virtual AnchorBehaviour* OnGetAnchorByCarBehaviour(const ObjectCarBehaviour* checker) const;
    virtual void ToggleDebug(bool isOn, int value);

    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};
