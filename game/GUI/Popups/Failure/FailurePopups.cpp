// The out-of-moves popup and the pedestrian-hit screen: templates and handlers.
#include "game/GUI/GameScreens.h"

void RegisterFailurePopups() {}
