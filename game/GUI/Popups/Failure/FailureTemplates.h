// The view templates of the failure family: the out-of-moves popup and the pedestrian-hit
// screen, their names, their canvas order and the frame both are built on.
#pragma once

#include <string>

#include "engine/Math/Vector2.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

inline constexpr const char* kOutOfMovePopupTemplate = "GUI/OutOfMovePopup";
inline constexpr const char* kHitPerdestrianScreenTemplate = "GUI/HitPerdestrianScreen";

// Above the in-level interface and the result screen, under the loading cover that follows
// every restart.
inline constexpr int kFailurePopupOrder = 40;

void RegisterOutOfMovePopupPrefab();
void RegisterHitPerdestrianScreenPrefab();

// Both popups' frame: the canvas named after the view, the dim on the canvas itself (so the
// pop-in moves only the panel), and the panel "Panel" with its round headline badge, title and
// one line of message.
struct FailurePanel {
    Engine::GameObject* panel = nullptr;
    Engine::Image* badge = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
};
FailurePanel BuildFailurePanel(Engine::GameObject& root, const std::string& viewName,
                               Engine::Vector2 panelSize);

inline constexpr Engine::Vector2 kFailureButton{640, 160};
// The "watch a video" badge on the top-right corner of a kFailureButton.
Engine::Image& FailureAdMark(Engine::GameObject& button);
