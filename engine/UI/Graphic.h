// Base of the drawn interface elements (texts, images): colour, and whether touches stop here.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Touches on the element stop here (and go to its handlers); off lets them through.
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The colour to draw: alpha multiplied by the alpha groups above.
    Color EffectiveColor() const;
    // Whether a touch at this screen point lands on the element, leaving alpha groups to the
    // event system: enabled on an active object, a raycast target, inside its rectangle.
    bool HitTest(Vector2 screenPosition) const;

    // Every graphic needs a rectangle; one is added if the template did not.
    void Awake() override;
};

}  // namespace Engine
