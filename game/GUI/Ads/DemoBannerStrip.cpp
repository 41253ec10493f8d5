// The demo banner's strip keeps its height free of the screens while it shows.
#include "game/GUI/Ads/DemoBannerStrip.h"

#include "engine/UI/Canvas.h"
#include "game/GUI/Ads/AdTemplates.h"

void DemoBannerStrip::OnEnable() {
    Engine::Canvas::SetReservedBottom(kDemoBannerHeight);
}

void DemoBannerStrip::OnDisable() {
    Engine::Canvas::SetReservedBottom(0.0f);
}
