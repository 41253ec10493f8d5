// The demo banner: a strip along the bottom edge of the screen, shown while a banner is loaded
// and wanted. While it shows, the screens are laid out in the space above it.
#pragma once

#include "engine/Core/Component.h"

class DemoBannerStrip : public Engine::Component {
    UNJAM_COMPONENT(DemoBannerStrip)
public:
    void OnEnable() override;
    void OnDisable() override;
};
