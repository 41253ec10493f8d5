// The in-level interface's template, "GUI/GameplayUI".
#pragma once

namespace Engine {
class GameObject;
}

// Fills root with the whole interface and its GameplayUIManager.
void BuildGameplayUI(Engine::GameObject& root);
