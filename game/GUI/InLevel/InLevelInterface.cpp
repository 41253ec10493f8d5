// The in-level interface's template: counters, timer slider, booster bar, panels and buttons.
#include "game/GUI/GameScreens.h"

void RegisterInLevelInterface() {}
