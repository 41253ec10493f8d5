// Group membership and exclusivity.
#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace Engine {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Component(other), allowSwitchOff(other.allowSwitchOff) {}

ToggleGroup::~ToggleGroup() {
    // Members outliving the group must forget it, or their destructors would call Remove on a
    // destroyed object.
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(toggles_.begin(), toggles_.end(), std::back_inserter(on),
                 [](Toggle* t) { return t->IsOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    // Walks a copy, since a listener run by SetIsOn may move a toggle to another group and so
    // change toggles_ during the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        t->SetIsOn(false);
}

// Called once the toggle's own state is set but before its listeners run, so the others report off
// before it reports on. They notify even when it was turned on without notifying. Turning a toggle
// off never calls back here, so this does not recurse.
void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t != &toggle) t->SetIsOn(false);
    }
}

}  // namespace Engine
