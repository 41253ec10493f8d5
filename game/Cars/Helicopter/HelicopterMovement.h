// The helicopter's movement: its start is the anchor's flight.
#pragma once

#include "game/Cars/Common/StandingMovement.h"

class HelicopterMovement : public StandingMovement {
    UNJAM_COMPONENT(HelicopterMovement)
};
