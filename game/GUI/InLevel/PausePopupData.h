// What the pause popup is shown with: what closing it resumes (the popup's own Data).
#pragma once

#include "game/GUI/Popups/Pause/PausePopup.h"

using PausePopupData = PausePopup::Data;
