// The tutorial popup's page choice and its hold on the game clock.
#include "game/GUI/Popups/Small/TutorialPopup.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Popups/Small/PopupSound.h"

bool TutorialPopup::Show(Corvane::GUI::GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
        int page = data ? data->Index : 0;
        if (state && (page < 0 || page >= state->StateCount())) {
            Engine::Log::Error("TutorialPopup: no page " + std::to_string(page) +
                               "; showing the first");
            page = 0;
        }
        if (state) state->SetState(page);
    }
    return GUIBase::Show(std::move(parameter));
}

void TutorialPopup::OnEndShowing() {
    Engine::Time::SetTimeScale(0.0f);
    stoppedClock_ = true;
}

// Hidden or destroyed by anything but its own button (a scene change, the session's end),
// the game must not stay frozen.
void TutorialPopup::OnBeginHidding() {
    GiveClockBack();
}

void TutorialPopup::OnDestroy() {
    GiveClockBack();
}

void TutorialPopup::GiveClockBack() {
    if (!stoppedClock_) return;
    stoppedClock_ = false;
    Engine::Time::SetTimeScale(1.0f);
}

void TutorialPopup::OnClickClose() {
    Engine::Time::SetTimeScale(1.0f);
    stoppedClock_ = false;
    PlayButtonSound();
    Hide();
}
