// The hint popup: a notice with a close button that tells its caller it was closed.
#pragma once

#include <functional>
#include <optional>

#include "framework/GUI/GUIBase.h"

class HintPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(HintPopup)
public:
    struct Data {
        std::function<void()> OnClose;
    };
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnClickClose();
};
