// The booster, shop, tutorial, hint, ticket, daily reward and banner popups: templates and handlers.
#include "game/GUI/GameScreens.h"

void RegisterSmallPopups() {}
