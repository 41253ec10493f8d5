// The house style of every screen, popup and panel: one palette, one type scale, and builders
// for the few element kinds the layouts are made of, all in the 1080 × 1920 reference units.
#pragma once

#include <string>

#include "engine/Math/Color.h"
#include "engine/UI/Image.h"
#include "engine/UI/Rect.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace UIKit {

// Bright, friendly, readable over the city.
namespace Colors {
inline constexpr Engine::Color Dim = Engine::Color(0.05f, 0.08f, 0.15f, 0.55f);  // behind popups
inline constexpr Engine::Color Sky = Engine::Color::Hex(0x8FD3FF);               // full covers
inline constexpr Engine::Color Panel = Engine::Color::Hex(0xFFF8EC);
inline constexpr Engine::Color PanelEdge = Engine::Color::Hex(0xF2D7A6);
inline constexpr Engine::Color Primary = Engine::Color::Hex(0x2F80ED);  // main actions
inline constexpr Engine::Color Success = Engine::Color::Hex(0x27AE60);  // play, claim, next
inline constexpr Engine::Color Warning = Engine::Color::Hex(0xF2994A);  // ads, boosters
inline constexpr Engine::Color Danger = Engine::Color::Hex(0xEB5757);   // lose, alarm
inline constexpr Engine::Color Coin = Engine::Color::Hex(0xFFC93C);
inline constexpr Engine::Color Locked = Engine::Color::Hex(0xB8C0CC);
inline constexpr Engine::Color Ink = Engine::Color::Hex(0x25324A);  // text on light
inline constexpr Engine::Color InkSoft = Engine::Color::Hex(0x6B7A90);
inline constexpr Engine::Color OnColor = Engine::Color::Hex(0xFFFFFF);  // text on colour
}  // namespace Colors

// Font sizes in reference units.
namespace Type {
inline constexpr float Display = 120.0f;  // big numbers, "Level Complete!"
inline constexpr float Title = 84.0f;
inline constexpr float Heading = 64.0f;
inline constexpr float Body = 48.0f;
inline constexpr float Small = 36.0f;
}  // namespace Type

// Corner radii and spacing, reference units.
namespace Metrics {
inline constexpr float PanelRadius = 56.0f;
inline constexpr float ButtonRadius = 40.0f;
inline constexpr float Gap = 32.0f;
inline constexpr float ButtonHeight = 150.0f;
}  // namespace Metrics

// A full-screen canvas root for a view (the object the view's GUIBase sits on).
void MakeCanvas(Engine::GameObject& root, int sortingOrder);

// A child element placed by its centre and size in the parent's units, measured from the
// parent's centre (y up); anchors and pivot in the middle, so layouts read like coordinates.
Engine::GameObject& Element(Engine::GameObject& parent, const std::string& name,
                            Engine::Vector2 centre, Engine::Vector2 size);
// A child stretched over the whole parent (dimmers, covers).
Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);

Engine::Image& Panel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 centre,
                     Engine::Vector2 size, Engine::Color color = Colors::Panel,
                     float radius = Metrics::PanelRadius);
Engine::Text& Label(Engine::GameObject& parent, const std::string& name, const std::string& text,
                    Engine::Vector2 centre, Engine::Vector2 size, float fontSize = Type::Body,
                    Engine::Color color = Colors::Ink,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A rounded button with a label and, optionally, an icon left of it; the label's element is
// the button's child "Label", the icon's "Icon".
Engine::Button& Button(Engine::GameObject& parent, const std::string& name,
                       const std::string& label, Engine::Vector2 centre, Engine::Vector2 size,
                       Engine::Color color = Colors::Primary,
                       Engine::ImageIcon icon = Engine::ImageIcon::None);
// A round icon-only button (pause, home, close).
Engine::Button& IconButton(Engine::GameObject& parent, const std::string& name,
                           Engine::ImageIcon icon, Engine::Vector2 centre, float diameter,
                           Engine::Color color = Colors::Primary);

}  // namespace UIKit
