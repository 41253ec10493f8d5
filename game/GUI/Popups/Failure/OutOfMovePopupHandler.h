// The handler of the out-of-moves popup; the class exists so that templates and scenes can name
// it.
#pragma once

#include "framework/GUI/GUIHandlerBase.h"

class OutOfMovePopupHandler : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(OutOfMovePopupHandler)
};
