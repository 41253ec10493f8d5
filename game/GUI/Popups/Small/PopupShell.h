// The frame every small popup shares: a canvas dimmed behind, one rounded panel with a title
// and a round close button in its top-right corner.
#pragma once

#include <string>

#include "engine/Math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

struct PopupShell {
    Engine::GameObject* panel = nullptr;
    Engine::Text* title = nullptr;
    Engine::Button* close = nullptr;  // "BtnClose"; null when asked for none

    // The dimmer sits on the canvas root itself, so a pop-in zooms only the panel.
    static PopupShell Build(Engine::GameObject& root, const std::string& name, int sortingOrder,
                            const std::string& title, Engine::Vector2 panelSize,
                            bool withClose = true);
};
