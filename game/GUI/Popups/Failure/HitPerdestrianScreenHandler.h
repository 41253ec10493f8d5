// The handler of the pedestrian-hit screen; the class exists so that templates and scenes can
// name it.
#pragma once

#include "framework/GUI/GUIHandlerBase.h"

class HitPerdestrianScreenHandler : public Corvane::GUI::GUIHandlerBase {
    UNJAM_COMPONENT(HitPerdestrianScreenHandler)
};
