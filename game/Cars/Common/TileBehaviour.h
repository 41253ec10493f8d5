// A road or pad tile's record of who stands on it: the only way actors see each other.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"

namespace Engine {
class Renderer;
}

class ObjectCarBehaviour;
class AnchorBehaviour;

class TileBehaviour : public Engine::Component {
    UNJAM_COMPONENT(TileBehaviour)
public:
    bool IsWalkable = true;
    bool IsFloatable = false;
    Engine::Renderer* getimg = nullptr;           // the tile's view; debug colouring only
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
    // Tints the view by value (1 blue, 2 red, 3 yellow, else green); off restores its colour.
    virtual void ToggleDebug(bool isOn, int value);

    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Color viewColour_;  // the view's own colour, shown with the debug tint off
    // The actor each entry of AnchorsOcuppy stood for when it came: the tile answers for an
    // anchor's actor without looking into the anchor.
    std::vector<ObjectCarBehaviour*> anchorActors_;
};
