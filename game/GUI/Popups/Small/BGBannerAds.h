// The banner backdrop: a strip behind the banner ad; it only shows and hides.
#pragma once

#include "framework/GUI/GUIBase.h"

class BGBannerAds : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(BGBannerAds)
};
