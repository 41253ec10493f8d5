// The handler of every GUI that needs no handler class of its own; the class exists so that
// templates and scenes can name it.
#pragma once

#include "framework/GUI/GUIHandlerBase.h"

namespace Corvane::GUI {

class ScreenHandler : public GUIHandlerBase {
    UNJAM_COMPONENT(ScreenHandler)
};

}  // namespace Corvane::GUI
