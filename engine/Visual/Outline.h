// Marks a model (the meshes of this object and below it) to be drawn with an outline; enabling
// the component shows it.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"

namespace Engine {

class Outline final : public Component {
    UNJAM_COMPONENT(Outline)
public:
    Outline() { KeepLiveList<Outline>(); }

    bool IsShown() const { return IsActiveAndEnabled(); }

    Color color = Color::White();
    float width = 2.0f;  // pixels on screen, whatever the distance
};

}  // namespace Engine
