// The fire-fighting position anchor's snap, logged for the level designers.
#include "game/Cars/PosFireFighting/PosFireFightingAnchorBehavior.h"

#include <sstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

void PosFireFightingAnchorBehavior::OnSnapToTile(const Engine::Vector3Int& tileSnap,
                                                 bool withOffset) {
    StandingAnchorBehaviour::OnSnapToTile(tileSnap, withOffset);
    std::ostringstream text;
    text << transform().Position();
    Engine::Log::Error(text.str());
}
