// Filling the dialogs from their Data, and the buttons' hide-then-answer.
#include "game/GUI/Popups/Pause/DialogPopup.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Managers/AudioController.h"

using Corvane::GUI::GUIParams;

namespace {

void SetShown(Engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

std::optional<DialogPopup::Data> DialogPopup::ReadData(const GUIParams& parameter) const {
    if (parameter.empty()) return std::nullopt;
    if (const auto* given = std::any_cast<Data>(&parameter[0])) return *given;
    return std::nullopt;
}

bool DialogPopup::Show(GUIParams parameter) {
    data = ReadData(parameter);
    if (!data) {
        // Shown with nothing to say: the buttons stay as built and only hide it.
        Engine::Log::Error(ComponentName() + ": shown without its Data");
    }
    RefreshUI();
    return GUIBase::Show(std::move(parameter));
}

void DialogPopup::RefreshUI() {
    if (!data) return;
    if (txtTitle) txtTitle->text = data->Title;
    if (txtContent) txtContent->text = data->Content;
    if (data->PopupType == 0) {
        SetShown(btnOK, true);
        SetShown(btnYes, false);
        SetShown(btnNo, false);
    } else if (data->PopupType == 1) {
        SetShown(btnOK, false);
        SetShown(btnYes, true);
        SetShown(btnNo, true);
    }
}

void DialogPopup::Answer(std::function<void()> Data::*action, bool hide) {
    // A copy: the action may show this popup again with other Data.
    const std::optional<Data> answered = data;
    if (hide) Hide();
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
    if (answered && (*answered).*action) ((*answered).*action)();
}

void DialogPopup::OnClickYes() {
    Answer(&Data::OnYes, true);
}

void DialogPopup::OnClickNo() {
    Answer(&Data::OnNo, true);
}
