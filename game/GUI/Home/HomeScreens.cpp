// The home, result and reward screens: templates and handlers.
#include "game/GUI/GameScreens.h"

void RegisterHomeScreens() {}
