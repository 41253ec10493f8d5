// The extra-time ticket popup: closed through the manager, it tells its caller once hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/GUI/GUIBase.h"

class MoreMagicTicketPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(MoreMagicTicketPopup)
public:
    struct Data {
        std::function<void()> OnClose;
        std::int32_t NumberOutOfTime = 0;  // kept for the caller; not shown
    };
    std::optional<Data> data;

    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnEndHidding() override;
    void OnClickClose();
};
