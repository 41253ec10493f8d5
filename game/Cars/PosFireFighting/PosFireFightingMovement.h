// The fire-fighting position's movement: nothing starts it; its anchor is initialised.
#pragma once

#include "game/Cars/Common/StandingMovement.h"

class PosFireFightingMovement : public StandingMovement {
    UNJAM_COMPONENT(PosFireFightingMovement)
};
