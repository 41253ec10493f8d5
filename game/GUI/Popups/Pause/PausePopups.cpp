// The pause, settings, message and version popups: templates and handlers.
#include "game/GUI/GameScreens.h"

void RegisterPausePopups() {}
