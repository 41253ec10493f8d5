// Builders of the house style's elements.
#include "game/GUI/Kit/UIKit.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace UIKit {

using Engine::GameObject;
using Engine::Vector2;

// Builds screen elements in layers: Element creates a placed child, Panel and Label add an image
// or a text to it, and the two button builders start from a Panel. The builders return a reference
// to what they made, so a caller can adjust it or use its object as the next parent. Positions are
// relative to that parent, so moving a panel carries its contents along. MakeCanvas prepares the
// root that the others are hung under.
void MakeCanvas(GameObject& root, int sortingOrder) {
    auto* canvas = root.GetComponent<Engine::Canvas>();
    // Components already on the root are reused, so calling this on a prepared object only resets
    // its order and size.
    if (!canvas) canvas = &root.AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* rect = root.GetComponent<Engine::RectTransform>();
    if (!rect) rect = &root.AddComponent<Engine::RectTransform>();
    rect->sizeDelta = Engine::Canvas::kReferenceResolution;
}

GameObject& Element(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject& child = parent.GetScene().CreateGameObject(name, &parent);
    auto& rect = child.AddComponent<Engine::RectTransform>();
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return child;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& child = parent.GetScene().CreateGameObject(name, &parent);
    child.AddComponent<Engine::RectTransform>().StretchToParent();
    return child;
}

Engine::Image& Panel(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                     Engine::Color color, float radius) {
    auto& image = Element(parent, name, centre, size).AddComponent<Engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

Engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text,
                    Vector2 centre, Vector2 size, float fontSize, Engine::Color color,
                    Engine::TextAnchor alignment) {
    auto& label = Element(parent, name, centre, size).AddComponent<Engine::Text>(text, fontSize);
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;  // touches go to the button or panel below
    return label;
}

Engine::Button& Button(GameObject& parent, const std::string& name, const std::string& label,
                       Vector2 centre, Vector2 size, Engine::Color color, Engine::ImageIcon icon) {
    Engine::Image& face = Panel(parent, name, centre, size, color, Metrics::ButtonRadius);
    // The face's object carries the Button component as well, and the icon and label become its
    // children, so they move and scale with it.
    GameObject& object = face.gameObject();
    const bool withIcon = icon != Engine::ImageIcon::None;
    // On a 640 by 160 button the icon is 96 units wide and its centre lies at -320 + 88 = -232,
    // which leaves 40 units between the icon and the left edge.
    const float iconSize = size.y * 0.6f;
    if (withIcon) {
        auto& image =
            Element(object, "Icon", {-size.x * 0.5f + size.y * 0.55f, 0}, {iconSize, iconSize})
                .AddComponent<Engine::Image>();
        image.icon = icon;
        // The face's own colour, so only the icon shows (a clear image draws nothing at all).
        image.color = color;
        // Touches on the icon fall through to the button face.
        image.raycastTarget = false;
    }
    // With an icon on a 640 by 160 button this is 80, so the label's centre moves right by 40 and
    // its width is 640 - 80 - 32 = 528. Without an icon the label stays centred and is 608 wide.
    const float labelLeft = withIcon ? size.y * 0.5f : 0.0f;
    Engine::Text& text =
        Label(object, "Label", label, {labelLeft * 0.5f, 0},
              {size.x - labelLeft - Metrics::Gap, size.y}, Type::Body, Colors::OnColor);
    text.bold = true;
    return object.AddComponent<Engine::Button>();
}

Engine::Button& IconButton(GameObject& parent, const std::string& name, Engine::ImageIcon icon,
                           Vector2 centre, float diameter, Engine::Color color) {
    // A corner radius of half the side turns the square into a circle: a diameter of 120 gives 60.
    // The icon is set on the face itself, so no child element is needed.
    Engine::Image& face = Panel(parent, name, centre, {diameter, diameter}, color, diameter * 0.5f);
    face.icon = icon;
    return face.gameObject().AddComponent<Engine::Button>();
}

}  // namespace UIKit
