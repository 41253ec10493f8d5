// The tutorial popup: one page per entry of the tutorial table; the game clock stands still
// from the end of its show until it is closed.
#pragma once

#include <optional>

#include "framework/GUI/GUIBase.h"
#include "game/Managers/GameplayManager.h"

namespace Engine {
class VisualStateSwitcher;
}

class TutorialPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(TutorialPopup)
public:
    using Data = TutorialPopupData;

    Engine::VisualStateSwitcher* state = nullptr;  // one state per page
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnEndShowing() override;
    void OnBeginHidding() override;
    void OnDestroy() override;
    void OnClickClose();

private:
    void GiveClockBack();

    bool stoppedClock_ = false;
};
