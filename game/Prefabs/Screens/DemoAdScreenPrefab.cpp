// The demo ad views' templates: the full-screen ad (a sponsor card, the countdown and the close
// button) and the banner strip along the bottom edge.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/GUI/Ads/AdTemplates.h"
#include "game/GUI/Ads/DemoAdScreen.h"
#include "game/GUI/Ads/DemoBannerStrip.h"
#include "game/GUI/Kit/UIKit.h"

namespace Colors = UIKit::Colors;

namespace {

constexpr float kTopRow = 800.0f;

void BuildAdScreen(Engine::GameObject& root) {
    root.SetName("DemoAdScreen");
    UIKit::MakeCanvas(root, kDemoAdScreenOrder);
    root.GetComponent<Engine::Canvas>()->keepsReservedStripFree = false;  // over the banner too
    auto& view = root.AddComponent<DemoAdScreen>();
    // The ad covers the game and takes every touch.
    Engine::Image& backdrop = UIKit::Fill(root, "Backdrop").AddComponent<Engine::Image>();
    backdrop.color = Colors::Ink;
    backdrop.raycastTarget = true;

    // Centred at -120 and 760 wide, the title spans -500 to 260. The close button spans 355 to 485
    // on the same row, so the two do not overlap.
    view.title =
        &UIKit::Label(root, "Title", "Ad", {-120, kTopRow}, {760, 120}, UIKit::Type::Heading,
                      Colors::OnColor, Engine::TextAnchor::MiddleLeft);
    view.title->bold = true;
    Engine::Button& close = UIKit::IconButton(root, "BtnClose", Engine::ImageIcon::Close,
                                              {420, kTopRow}, 130, Colors::InkSoft);
    close.onClick.AddListener([&view] { view.OnClickClose(); });
    // The view keeps the button's object and not the Button component, so it can show or hide the
    // whole control at once.
    view.closeButton = &close.gameObject();

    Engine::Image& card = UIKit::Panel(root, "Card", {0, 40}, {900, 1160});
    // Art, sponsor, pitch and progress are children of the card and are placed from its centre, so
    // moving the card moves them together.
    Engine::Image& art =
        UIKit::Panel(card.gameObject(), "Art", {0, 230}, {520, 520}, Colors::Warning, 260);
    art.icon = Engine::ImageIcon::Ad;
    art.raycastTarget = false;
    UIKit::Label(card.gameObject(), "Sponsor", "Unjam Demo Network", {0, -140}, {820, 110},
                 UIKit::Type::Heading)
        .bold = true;
    UIKit::Label(card.gameObject(), "Pitch", "A pretend ad: it pays the city's road crews.",
                 {0, -280}, {780, 160}, UIKit::Type::Body, Colors::InkSoft);

    // Track and bar share one centre and size. The track is added first and shows through wherever
    // the bar is not yet filled.
    UIKit::Panel(card.gameObject(), "ProgressTrack", {0, -440}, {700, 44}, Colors::PanelEdge, 22)
        .raycastTarget = false;
    Engine::Image& bar =
        UIKit::Panel(card.gameObject(), "Progress", {0, -440}, {700, 44}, Colors::Success, 22);
    // A filled image reveals a share of its width, so progress is set as a fraction and the
    // rectangle keeps its size. At 0.5 it shows 350 of the 700 units.
    bar.type = Engine::ImageType::Filled;
    bar.fillMethod = Engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    bar.raycastTarget = false;
    view.progress = &bar;

    view.countdown = &UIKit::Label(root, "Countdown", "", {0, -740}, {960, 130}, UIKit::Type::Title,
                                   Colors::Coin);
    view.countdown->bold = true;
}

void BuildBanner(Engine::GameObject& root) {
    root.SetName("DemoBanner");
    UIKit::MakeCanvas(root, kDemoBannerOrder);
    root.GetComponent<Engine::Canvas>()->keepsReservedStripFree = false;  // it is the strip
    root.AddComponent<DemoBannerStrip>();
    // Along the bottom edge at any window size. It takes the touches on it, as a banner does:
    // nothing hidden under it may be touched through it.
    Engine::Image& strip =
        UIKit::Panel(root, "Strip", {0, 0}, {0, kDemoBannerHeight}, Colors::Ink, 0);
    // The anchors span the parent's full width, so the width of 0 given above means no more and no
    // less than the parent. With the pivot at the bottom, the strip grows upwards from the edge by
    // its height.
    auto* rect = strip.GetComponent<Engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    strip.raycastTarget = true;
    // The badge spans -495 to -385 and the text -370 to 490, which leaves 15 units between them.
    // Both let touches through to the strip behind.
    Engine::Image& badge =
        UIKit::Panel(strip.gameObject(), "Badge", {-440, 0}, {110, 110}, Colors::Warning, 55);
    badge.icon = Engine::ImageIcon::Ad;
    badge.raycastTarget = false;
    UIKit::Label(strip.gameObject(), "Text", "Demo banner: Unjam Demo Network", {60, 0}, {860, 100},
                 UIKit::Type::Small, Colors::OnColor)
        .raycastTarget = false;
}

}  // namespace

// Each view has a template of its own, so the banner can be created without the full-screen ad and
// the other way round.
void RegisterDemoAdScreenPrefab() {
    Engine::Prefabs::Register(kDemoAdScreenTemplate, BuildAdScreen);
    Engine::Prefabs::Register(kDemoBannerTemplate, BuildBanner);
}
