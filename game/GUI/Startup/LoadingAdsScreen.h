// The plain cover shown by the ad orchestration while a rewarded video loads and plays.
#pragma once

#include "framework/GUI/GUIBase.h"

class LoadingAdsScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(LoadingAdsScreen)
};
