// Selecting prepared states: shows and hides their objects, then runs their apply step.
#include "engine/Visual/VisualStateSwitcher.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace Engine {

// States live in a list whose positions are the indices callers use, and AddState only appends, so
// an index once returned stays valid. SetState checks the index, records it, toggles the objects
// and then runs the apply step; Awake takes the same path for the default.
int VisualStateSwitcher::AddState(State state) {
    auto dropped = std::erase_if(state.objects, [](const Entry& e) { return e.object == nullptr; });
    if (dropped > 0) {
        Log::Error("VisualStateSwitcher: state " + std::to_string(states_.size()) + " has " +
                   std::to_string(dropped) + " entries without an object; they are ignored");
    }
    states_.push_back(std::move(state));
    return StateCount() - 1;
}

bool VisualStateSwitcher::SetState(int index, bool force) {
    if (index < 0 || index >= StateCount()) {
        Log::Error("VisualStateSwitcher on '" + gameObject().Name() + "': state " +
                   std::to_string(index) + " is out of range (" + std::to_string(StateCount()) +
                   " states)");
        return false;
    }
    if (index == current_ && !force) return false;
    // Recorded before the apply step runs, so a nested SetState with the same index returns false
    // there instead of recursing, unless it is forced.
    current_ = index;
    // Copy: an apply step may add states and move the list.
    State state = states_[static_cast<size_t>(index)];
    for (const Entry& e : state.objects)
        e.object->SetActive(e.active);
    if (state.apply) state.apply(*this);
    return true;
}

void VisualStateSwitcher::Awake() {
    // A state set before Awake wins: with defaultState 0 and current_ already 2, nothing is
    // applied.
    if (defaultState >= 0 && current_ < 0) SetState(defaultState);
}

void VisualStateSwitcher::RemapReferences(const CloneMap& map) {
    for (State& s : states_) {
        for (Entry& e : s.objects)
            e.object = map.Remap(e.object);
    }
}

}  // namespace Engine
