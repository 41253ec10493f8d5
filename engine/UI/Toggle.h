// An on/off switch: a tap flips it; in a group, turning one on turns the others off.
#pragma once

#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
    UNJAM_COMPONENT(Toggle)
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changed (and the group when it turned on).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool> onValueChanged;

    ToggleGroup* Group() const { return group_; }
    void SetGroup(ToggleGroup* group);  // null leaves the group

    GameObject* checkmark = nullptr;  // shown while on (optional)

    void OnPointerClick(const PointerEventData& event) override;
    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace Engine
