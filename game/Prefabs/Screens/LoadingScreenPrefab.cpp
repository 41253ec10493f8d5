// The older loading cover's template: the sky cover over a round mask element.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Image.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Startup/LoadingScreen.h"
#include "game/GUI/Startup/StartupTemplates.h"

void RegisterLoadingScreenPrefab() {
    Engine::Prefabs::Register(kLoadingScreenTemplate, [](Engine::GameObject& root) {
        BuildSkyCover(root, "LoadingScreen", kLoadingScreenOrder);
        auto& view = root.AddComponent<LoadingScreen>();
        // A small disc: scaled up it opens over the whole view, scaled to 0 it has closed.
        Engine::Image& mask = UIKit::Panel(root, "Mask", {0, 0}, {2, 2}, UIKit::Colors::Panel, 1);
        mask.raycastTarget = false;
        view.mask = &mask.gameObject();
        mask.gameObject().transform().SetLocalScale(
            {LoadingScreen::kOpenScale, LoadingScreen::kOpenScale, 1.0f});
    });
}
