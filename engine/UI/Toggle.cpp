// Toggle state, taps and group membership.
#include "engine/UI/Toggle.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/ToggleGroup.h"

namespace Engine {

Toggle::~Toggle() {
    if (group_) group_->Remove(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Remove(*this);
    group_ = group;
    if (!group_) return;
    group_->Add(*this);
    if (isOn_) group_->TurnedOn(*this);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (checkmark) checkmark->SetActive(on);
    if (on == isOn_) return;
    isOn_ = on;
    if (on && group_) group_->TurnedOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake() {
    if (checkmark) checkmark->SetActive(isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
    checkmark = map.Remap(checkmark);
    // The copy holds the original's group pointer without being a member: join the group's
    // copy, or the original's group when that lies outside the copied part.
    ToggleGroup* group = map.Remap(group_);
    group_ = nullptr;
    SetGroup(group);
}

}  // namespace Engine
