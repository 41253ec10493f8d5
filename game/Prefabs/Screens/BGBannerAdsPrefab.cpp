// The banner backdrop's template: a dark strip along the bottom edge where the banner sits.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Image.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/BGBannerAds.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

namespace {

constexpr float kStripHeight = 170.0f;  // a standard banner's height in reference units

void BuildBanner(Engine::GameObject& root) {
    root.SetName("BGBannerAds");
    UIKit::MakeCanvas(root, kBGBannerAdsOrder);
    root.AddComponent<BGBannerAds>();
    Engine::Image& strip = UIKit::Panel(root, "Strip", {0, -960 + kStripHeight * 0.5f},
                                        {1080, kStripHeight}, UIKit::Colors::Ink, 0);
    strip.raycastTarget = true;  // taps on the banner's margin do not reach the board
}

}  // namespace

void RegisterBGBannerAdsPrefab() {
    Engine::Prefabs::Register(kBGBannerAdsTemplate, BuildBanner);
}
