// Row layout of a group's children.
#include "engine/UI/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// Places the active children in a row by writing their anchors, sizes and positions. One pass
// collects the children, a second settles the widths and the spare space, and a third places each
// child from a running left edge. Enabling the group and each LateUpdate repeat the whole pass, so
// values set on a child by hand are overwritten.
void HorizontalLayoutGroup::LayoutNow() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        if (!child->ActiveSelf()) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return;

    Vector2 size = own->Size();
    float innerWidth = size.x - padding.left - padding.right;
    float innerHeight = size.y - padding.top - padding.bottom;
    float n = static_cast<float>(children.size());
    bool shareWidth = childControlWidth && childForceExpandWidth;
    bool fillHeight = childControlHeight && childForceExpandHeight;

    // Slot widths: own widths, or equal shares of the row, plus a share of the spare width.
    std::vector<float> widths;
    float used = spacing * (n - 1.0f);
    for (RectTransform* rt : children) {
        // With an inner width of 320, spacing 10 and three children, an equal share is (320 - 20)
        // / 3 = 100. Otherwise sizeDelta.x is read here and written back unchanged, so repeated
        // passes do not drift.
        float w = shareWidth ? (innerWidth - spacing * (n - 1.0f)) / n : rt->sizeDelta.x;
        widths.push_back(w);
        used += w;
    }
    // Negative when the children overflow the row; the alignment then shifts the row's start left.
    float spare = innerWidth - used;
    float slotExtra = 0.0f;
    if (!shareWidth && childForceExpandWidth && spare > 0.0f) {
        slotExtra = spare / n;
        // The slots have taken up the spare width, so it must not move the row as well.
        spare = 0.0f;
    }

    Vector2 align = AnchorFraction(childAlignment);
    float x = padding.left + spare * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& rt = *children[i];
        float w = widths[i];
        float h = fillHeight ? innerHeight : rt.sizeDelta.y;
        float left = x + slotExtra * align.x;  // the child's place inside its widened slot
        float bottom = padding.bottom + (innerHeight - h) * align.y;
        rt.anchorMin = {0.0f, 0.0f};
        rt.anchorMax = {0.0f, 0.0f};
        rt.sizeDelta = {w, h};
        // The position is that of the pivot: left 20, width 60 and pivot 0.5 give 50.
        rt.anchoredPosition = {left + w * rt.pivot.x, bottom + h * rt.pivot.y};
        x += w + slotExtra + spacing;
    }
}

void HorizontalLayoutGroup::OnEnable() {
    LayoutNow();
}

void HorizontalLayoutGroup::LateUpdate() {
    LayoutNow();
}

}  // namespace Engine
