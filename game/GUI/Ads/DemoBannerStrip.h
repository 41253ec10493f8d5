// The demo banner: a strip along the bottom edge of the screen, shown while a banner is loaded
// and wanted.
#pragma once

#include "engine/Core/Component.h"

class DemoBannerStrip : public Engine::Component {
    UNJAM_COMPONENT(DemoBannerStrip)
};
