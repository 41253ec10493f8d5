// The ad loading cover's template: a dimmed cover with a short notice.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Startup/LoadingAdsScreen.h"
#include "game/GUI/Startup/StartupTemplates.h"

// Registers a builder that makes a canvas, adds the LoadingAdsScreen component and lays a
// full-size dim image, a card and a bold text over one another in that order. Card and text are
// separate children of the root with the same centre, so moving one means moving the other. The
// cover has no button.
void RegisterLoadingAdsScreenPrefab() {
    Engine::Prefabs::Register(kLoadingAdsScreenTemplate, [](Engine::GameObject& root) {
        root.SetName("LoadingAdsScreen");
        UIKit::MakeCanvas(root, kLoadingAdsScreenOrder);
        root.AddComponent<LoadingAdsScreen>();
        UIKit::Fill(root, "Dim").AddComponent<Engine::Image>().color = UIKit::Colors::Dim;
        UIKit::Panel(root, "Card", {0, 0}, {720, 260});
        Engine::Text& text =
            UIKit::Label(root, "Text", "Loading ad...", {0, 0}, {640, 120}, UIKit::Type::Heading);
        text.bold = true;
    });
}
