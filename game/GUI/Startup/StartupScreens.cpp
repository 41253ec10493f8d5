// The splash screen and the loading covers: templates and handlers.
#include "game/GUI/GameScreens.h"

void RegisterStartupScreens() {}
