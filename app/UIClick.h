// Clicking an interface element by its object path from the scene root, through the real input
// path: a touch down and up in the middle of its screen rectangle. Scripts and autoplay share it.
#pragma once

#include <optional>
#include <string>

#include "engine/Math/Vector2.h"

class HeadlessSession;

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

class UIClick {
public:
    // The centre of the element's screen rectangle in pixels; none when no active object with
    // a rect sits at path.
    static std::optional<Engine::Vector2> Centre(const Engine::Scene& scene,
                                                 const std::string& path);
    // The same for an element already at hand; none without a rect.
    static std::optional<Engine::Vector2> Centre(const Engine::GameObject& element);
    // Taps the element and runs the two frames the touch needs; false when there is none.
    static bool Click(HeadlessSession& session, const std::string& path);
    static void TapAt(HeadlessSession& session, Engine::Vector2 pixels);
};
