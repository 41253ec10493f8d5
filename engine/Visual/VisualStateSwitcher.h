// Prepared looks of one object, selected by index: each state shows and hides a set of objects
// and may run its own apply step (a colour, a sprite, a label).
#pragma once

#include <functional>
#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

class VisualStateSwitcher final : public Component {
    UNJAM_COMPONENT(VisualStateSwitcher)
public:
    struct Entry {
        GameObject* object = nullptr;
        bool active = true;
    };
    // Gets the switcher rather than capturing objects, so copies of a template apply to
    // themselves.
    using Apply = std::function<void(VisualStateSwitcher&)>;
    struct State {
        std::vector<Entry> objects;
        Apply apply;
    };

    // Adds a state and returns its index. Entries without an object are dropped with an error.
    int AddState(State state);
    int AddState(std::vector<Entry> objects, Apply apply = {}) {
        return AddState(State{std::move(objects), std::move(apply)});
    }

    // Applies state index, unless it is already the current one and force is false. Returns
    // whether it was applied; an index out of range is logged and changes nothing.
    bool SetState(int index, bool force = false);
    int CurrentState() const { return current_; }  // -1 until a state is applied
    int StateCount() const { return static_cast<int>(states_.size()); }

    int defaultState = -1;  // applied at Awake when no state has been set yet; -1 for none

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<State> states_;
    int current_ = -1;
};

}  // namespace Engine
