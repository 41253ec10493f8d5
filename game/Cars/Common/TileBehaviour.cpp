// Occupancy of one road tile: who stands here, and the debug tint of its sprite.
#include "game/Cars/Common/TileBehaviour.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Visual/Renderer.h"

namespace {

// Whether item was appended.
template <class T>
bool AppendOnce(std::vector<T*>& list, T* item) {
    // A null item is refused here, so neither list ever stores one. The false result matters to
    // OnStayOnTile, which extends a second list only when the item is new.
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

}  // namespace

void TileBehaviour::Awake() {
    getimg = gameObject().GetComponentInChildren<Engine::Renderer>(true);
    if (getimg) viewColour_ = getimg->color;
}

void TileBehaviour::OnStayOnTile(ObjectCarBehaviour* behaviour, AnchorBehaviour* anchor) {
    IsOcuppy = true;
    AppendOnce(CarsOcuppy, behaviour);
    // AnchorsOcuppy and anchorActors_ are parallel: entry i of one belongs to entry i of the
    // other. An anchor reported twice adds to neither and keeps the actor it first came with.
    if (AppendOnce(AnchorsOcuppy, anchor)) anchorActors_.push_back(behaviour);
}

void TileBehaviour::OnStayOutOnTile(ObjectCarBehaviour* behaviour, AnchorBehaviour* anchor) {
    std::erase(CarsOcuppy, behaviour);
    auto at = std::find(AnchorsOcuppy.begin(), AnchorsOcuppy.end(), anchor);
    if (at != AnchorsOcuppy.end()) {
        // The index is taken before the erase, which invalidates the iterator, so that the same
        // position can be removed from anchorActors_.
        const auto index = at - AnchorsOcuppy.begin();
        AnchorsOcuppy.erase(at);
        if (static_cast<size_t>(index) < anchorActors_.size())
            anchorActors_.erase(anchorActors_.begin() + index);
    }
    // Only actors count: an anchor left in AnchorsOcuppy does not keep the tile occupied.
    IsOcuppy = !CarsOcuppy.empty();
}

bool TileBehaviour::OnGetStatusOccupy(const ObjectCarBehaviour* checker) const {
    return OnGetObjectOccupy(checker) != nullptr;
}

ObjectCarBehaviour* TileBehaviour::OnGetObjectOccupy(const ObjectCarBehaviour* checker) const {
    for (ObjectCarBehaviour* car : CarsOcuppy) {
        // With A and B here in that order, checker A gets B, checker B gets A and a null checker
        // gets A. With A alone, checker A gets null.
        if (car != checker) return car;
    }
    return nullptr;
}

AnchorBehaviour* TileBehaviour::OnGetAnchorByCarBehaviour(const ObjectCarBehaviour* checker) const {
    const size_t count = std::min(AnchorsOcuppy.size(), anchorActors_.size());
    for (size_t i = 0; i < count; ++i) {
        if (anchorActors_[i] == checker) return AnchorsOcuppy[i];
    }
    return nullptr;
}

void TileBehaviour::ToggleDebug(bool isOn, int value) {
    getimg = gameObject().GetComponentInChildren<Engine::Renderer>(true);
    if (!getimg) return;
    if (!isOn) {
        // The colour saved in Awake comes back, however many tints were shown in between.
        getimg->color = viewColour_;
        return;
    }
    switch (value) {
        case 1:
            getimg->color = {0, 0, 1, 1};
            break;
        case 2:
            getimg->color = {1, 0, 0, 1};
            break;
        case 3:
            getimg->color = {1, 0.92156863f, 0.015686275f, 1};
            break;
        default:
            getimg->color = {0, 1, 0, 1};
            break;
    }
}

void TileBehaviour::RemapReferences(const Engine::CloneMap& map) {
    // Entries are replaced in place, so the anchor and actor lists still match by index.
    getimg = map.Remap(getimg);
    for (auto*& car : CarsOcuppy)
        car = map.Remap(car);
    for (auto*& anchor : AnchorsOcuppy)
        anchor = map.Remap(anchor);
    for (auto*& actor : anchorActors_)
        actor = map.Remap(actor);
}
