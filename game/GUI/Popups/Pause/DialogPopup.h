// What the message and version popups share: a title, a text, and either one OK button or Yes
// and No buttons, filled from the caller's Data.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/GUI/GUIBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class DialogPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(DialogPopup)
public:
    struct Data {
        int PopupType = 0;  // the view's Type: 0 one OK button, 1 Yes and No
        std::string Title;
        std::string Content;
        std::function<void()> OnOk;
        std::function<void()> OnYes;
        std::function<void()> OnNo;
    };

    // Set in the template; any may be absent.
    Engine::Text* txtTitle = nullptr;
    Engine::Text* txtContent = nullptr;
    Engine::Button* btnOK = nullptr;
    Engine::Button* btnYes = nullptr;
    Engine::Button* btnNo = nullptr;

    std::optional<Data> data;

    // Stores the Data of element 0 (else none, logged: the caller must pass one), refreshes,
    // then the base show.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // The texts; type 0 shows only OK, type 1 only Yes and No, another type leaves the buttons.
    void RefreshUI();

    // Each hides the popup, then runs the matching action of data.
    void OnClickYes();
    void OnClickNo();

protected:
    // Element 0 as Data; views may take other records of their callers here.
    virtual std::optional<Data> ReadData(const Corvane::GUI::GUIParams& parameter) const;
    // "button", then the action of data (if any), after hiding the popup when hide is set.
    void Answer(std::function<void()> Data::*action, bool hide);
};
