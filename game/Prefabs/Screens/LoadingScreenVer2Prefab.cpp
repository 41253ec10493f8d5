// The loading cover's template, the shared sky cover, and the registration of the whole
// start-up family.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Startup/LoadingScreenVer2.h"
#include "game/GUI/Startup/StartupTemplates.h"

namespace Colors = UIKit::Colors;

Engine::Text& BuildSkyCover(Engine::GameObject& root, const char* viewName, int sortingOrder) {
    root.SetName(viewName);  // object paths read "GUIRoot/<ViewName>/..."
    UIKit::MakeCanvas(root, sortingOrder);
    Engine::GameObject& sky = UIKit::Fill(root, "Sky");
    sky.AddComponent<Engine::Image>().color = Colors::Sky;  // also stops touches reaching below
    // Rolling green hills along the bottom, the city's edge.
    UIKit::Panel(root, "HillLeft", {-300, -1020}, {1100, 700}, Engine::Color::Hex(0x7ED67A), 350)
        .raycastTarget = false;
    UIKit::Panel(root, "HillRight", {380, -1080}, {1100, 700}, Engine::Color::Hex(0x5CC46A), 350)
        .raycastTarget = false;
    UIKit::Panel(root, "Sun", {330, 640}, {220, 220}, Colors::Coin, 110).raycastTarget = false;
    Engine::Text& title = UIKit::Label(root, "Title", "Unjam City", {0, 260}, {1000, 300},
                                       UIKit::Type::Display * 1.2f, Colors::OnColor);
    title.bold = true;
    Engine::Text& tagline = UIKit::Label(root, "Tagline", "Clear the traffic!", {0, 90}, {900, 80},
                                         UIKit::Type::Body, Colors::Ink);
    tagline.bold = true;
    return title;
}

void RegisterLoadingScreenVer2Prefab() {
    Engine::Prefabs::Register(kLoadingScreenVer2Template, [](Engine::GameObject& root) {
        BuildSkyCover(root, "LoadingScreenVer2", kLoadingScreenOrder);
        auto& view = root.AddComponent<LoadingScreenVer2>();
        UIKit::Panel(root, "Badge", {0, -460}, {560, 150}, Colors::Panel, 75).raycastTarget = false;
        // Left-aligned, so the word stays put while the dots come and go.
        Engine::Text& text =
            UIKit::Label(root, "TxtLoading", "Loading", {40, -460}, {360, 120},
                         UIKit::Type::Heading, Colors::Ink, Engine::TextAnchor::MiddleLeft);
        text.bold = true;
        view.txtLoading = &text;
    });
}
