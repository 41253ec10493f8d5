// The splash screen's template: the sky cover with the game's name, a rounded progress bar
// with its percentage, and the version at the bottom.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Startup/SplashScreen.h"
#include "game/GUI/Startup/StartupTemplates.h"

namespace Colors = UIKit::Colors;

namespace {

constexpr float kBarWidth = 760.0f;
constexpr float kBarHeight = 64.0f;
constexpr float kBarY = -520.0f;

}  // namespace

void RegisterSplashScreenPrefab() {
    Engine::Prefabs::Register(kSplashScreenTemplate, [](Engine::GameObject& root) {
        BuildSkyCover(root, "SplashScreen", kSplashScreenOrder);
        auto& view = root.AddComponent<SplashScreen>();

        // A white rim around the bar, the track, and the fill over it.
        UIKit::Panel(root, "BarRim", {0, kBarY}, {kBarWidth + 24, kBarHeight + 24}, Colors::OnColor,
                     (kBarHeight + 24) * 0.5f)
            .raycastTarget = false;
        UIKit::Panel(root, "BarTrack", {0, kBarY}, {kBarWidth, kBarHeight}, Colors::PanelEdge,
                     kBarHeight * 0.5f)
            .raycastTarget = false;
        Engine::Image& fill = UIKit::Panel(root, "BarFill", {0, kBarY}, {kBarWidth, kBarHeight},
                                           Colors::Success, kBarHeight * 0.5f);
        fill.raycastTarget = false;
        fill.type = Engine::ImageType::Filled;
        fill.fillMethod = Engine::FillMethod::Horizontal;
        fill.SetFillAmount(0.0f);
        view.progressSlider = &fill;

        Engine::Text& percent = UIKit::Label(root, "Percent", "0%", {0, kBarY - 110},
                                             {kBarWidth, 80}, UIKit::Type::Heading, Colors::Ink);
        percent.bold = true;
        view.percentText = &percent;
        view.versionText = &UIKit::Label(root, "Version", "v", {0, -880}, {600, 60},
                                         UIKit::Type::Small, Colors::InkSoft);
    });
}
