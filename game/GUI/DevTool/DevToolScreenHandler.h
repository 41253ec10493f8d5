// The handler of the developer screen; the class exists so that templates and scenes can name
// it.
#pragma once

#include "framework/GUI/GUIHandlerBase.h"

class DevToolScreenHandler : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(DevToolScreenHandler)
};
