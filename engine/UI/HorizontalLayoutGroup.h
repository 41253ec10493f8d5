// Lays out the active children of an element in a row, left to right, inside its padding.
//
// A child keeps its own size (its sizeDelta) unless the group controls and expands that
// dimension: then the children share the row's width equally, or take its full height. With
// expansion but without control, each child gets an equal share of the spare width as its slot
// and sits in it by the alignment. Spare width left over moves the whole row by the alignment;
// spare height places each child vertically by it. The layout runs when the group is enabled,
// in every LateUpdate, and on LayoutNow.
#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class HorizontalLayoutGroup final : public Component {
    UNJAM_COMPONENT(HorizontalLayoutGroup)
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Sets the children's anchors to the group's lower-left corner, and their positions and
    // sizes. Needs a RectTransform on the group; children without one are left alone.
    void LayoutNow();

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Engine
