// Text entry: focus through the event system, character limits counted in UTF-8 characters.
#include "engine/UI/InputField.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"

namespace Engine {

namespace {

// Edits a UTF-8 string and mirrors it into an optional text component. Typing, deleting and
// setting text all go through Apply, which cuts to the limit, stores, updates the display and then
// notifies. Focus is not stored here: it is the event system's selection, and losing that
// selection calls OnDeselect, which reports the end of the edit.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text cut after limit characters, never inside a character.
std::string CutToCharacters(std::string text, int limit) {
    // Zero or a negative limit means no limit.
    if (limit <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Only lead bytes are counted. With limit 2, "aéb" is cut at byte 3, where the third
        // character starts, leaving "aé".
        if (count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    text = CutToCharacters(std::move(text), characterLimit);
    // Compared after the cut, so typing into a full field raises no change event.
    bool changed = text != text_;
    text_ = std::move(text);
    if (textComponent) textComponent->text = text_;
    if (changed && notify) onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const {
    const EventSystem* events = scene().FindSystem<EventSystem>();
    return events && events->CurrentSelected() == &gameObject();
}

void InputField::Focus() {
    if (IsInteractable()) scene().GetSystem<EventSystem>().SetSelected(&gameObject());
}

bool InputField::TypeText(std::string_view typed) {
    if (!IsFocused()) return false;
    SetText(text_ + std::string(typed));
    return true;
}

bool InputField::Backspace() {
    if (!IsFocused()) return false;
    if (text_.empty()) return true;
    std::string shorter = text_;
    size_t end = shorter.size() - 1;
    while (end > 0 && IsContinuationByte(shorter[end]))
        --end;
    // end now sits on the last character's lead byte: for "aé" it goes from 2 to 1, leaving "a".
    shorter.resize(end);
    SetText(std::move(shorter));
    return true;
}

void InputField::Submit() {
    if (IsFocused()) scene().GetSystem<EventSystem>().SetSelected(nullptr);
}

void InputField::OnPointerClick(const PointerEventData& /*event*/) {
    Focus();
}

void InputField::OnDeselect() {
    onEndEdit.Invoke(text_);
}

void InputField::Awake() {
    if (textComponent) textComponent->text = text_;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // IsFocused is true only if the event system exists, so the pointer is not null here. The
    // deselect message also reaches disabled components, so onEndEdit still fires.
    if (IsFocused()) scene().FindSystem<EventSystem>()->SetSelected(nullptr);
}

void InputField::RemapReferences(const CloneMap& map) {
    // Apply writes through this reference, so a cloned field needs the one mapped for its clone.
    textComponent = map.Remap(textComponent);
}

}  // namespace Engine
