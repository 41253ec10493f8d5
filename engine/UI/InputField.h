// A one-line text entry: a tap focuses it, typed text goes in up to a character limit, and
// losing focus (or submitting) ends the edit. The platform (or a test) feeds the typing.
#pragma once

#include <string>
#include <string_view>

#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class Text;

class InputField final : public Selectable, public IPointerClickHandler, public IDeselectHandler {
    UNJAM_COMPONENT(InputField)
public:
    const std::string& GetText() const { return text_; }
    // Cut to the character limit; listeners hear of real changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    int characterLimit = 0;         // in characters (not bytes); 0 for no limit
    Text* textComponent = nullptr;  // shows the text (optional)

    bool IsFocused() const;
    void Focus();  // makes this the event system's selection; needs an interactable field
    // Typing while focused: appends UTF-8 text (within the limit) / removes the last character.
    // Ignored, with false, when the field is not focused.
    bool TypeText(std::string_view typed);
    bool Backspace();
    // Enter: ends the edit and lets go of the focus.
    void Submit();

    void OnPointerClick(const PointerEventData& event) override;
    void OnDeselect() override;
    void Awake() override;
    void OnDisable() override;  // a hidden field lets go of the focus
    void RemapReferences(const CloneMap& map) override;

private:
    void Apply(std::string text, bool notify);

    std::string text_;
};

}  // namespace Engine
