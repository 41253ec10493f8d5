// A decoration entry of the board (answers to a Decorate-layer code) and the component on every
// decoration object made from it.
#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector3.h"

class DecorateBehaviour : public Engine::Component {
    UNJAM_COMPONENT(DecorateBehaviour)
public:
    int tileID = 0;
    std::string prefab;  // object template placed for the code
    Engine::Vector3 Offset;
    bool isFire = false;  // the burning house of a rescue map

    // Moves the object by its offset from where it was placed.
    void OffsetItemDeco() { transform().SetPosition(transform().Position() + Offset); }
};
