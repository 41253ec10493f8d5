// The handler class of the out-of-time identifier. Nothing opens that GUI and it has no view
// (running out of rescue time ends the map through the result screen), so no template is
// registered for it; the class exists so that scenes can name it.
#pragma once

#include "framework/GUI/GUIHandlerBase.h"

class OutOfTimePopupHandler : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(OutOfTimePopupHandler)
};
