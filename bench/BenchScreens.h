// The popup-like screens the render benchmarks draw over the board, on the desktop and in the
// browser alike.
#pragma once

namespace Engine {
class Scene;
}  // namespace Engine

namespace BenchScreens {

// A screen like the game's popups, at sorting order `order`: a dimmer, a rounded panel, a
// title, buttons with icons and labels, and a coin bar.
void AddScreen(Engine::Scene& scene, int order);

}  // namespace BenchScreens
