// Makes a set of toggles exclusive: at most one is on at a time.
#pragma once

#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

class Toggle;

class ToggleGroup final : public Component {
    UNJAM_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other);  // members join the copy as they are remapped
    ~ToggleGroup() override;

    // Off: a tap on the toggle that is on does not turn it off.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
    const std::vector<Toggle*>& Toggles() const { return toggles_; }

    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle);  // turns the others off

    std::vector<Toggle*> toggles_;
};

}  // namespace Engine
