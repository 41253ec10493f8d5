// The game's screen manager; everything is in the framework's base.
#pragma once

#include "framework/GUI/GUIManagerBase.h"

namespace Corvane::GUI {

class GUIManager : public GUIManagerBase {
    UNJAM_COMPONENT(GUIManager)
};

}  // namespace Corvane::GUI
