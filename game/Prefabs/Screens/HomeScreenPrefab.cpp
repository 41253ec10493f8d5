// The home screen's template: sky, coin counter, settings, the level path, play and shop.
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "game/GUI/Home/CoinUpdate.h"
#include "game/GUI/Home/GUILevelItem.h"
#include "game/GUI/Home/HomeScreen.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/Prefabs/Screens/HomePrefabs.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
using Engine::Vector2;
namespace Colors = UIKit::Colors;

namespace {

// Assembles the home screen from a backdrop, a coin counter, a column of level markers and the
// buttons, and wires each button to the HomeScreen component on the root. BuildMarker makes one
// marker with a three-state switcher and stores its changing pieces in a GUILevelItem; BuildHome
// collects these items in the view from bottom to top. The builder leaves level numbers empty and
// picks no marker state, so the view and items have to supply them. The view is added before the
// buttons because their click handlers refer to it.
constexpr int kMarkers = 3;
constexpr float kMarkerGap = 330.0f;  // centre to centre, bottom to top
constexpr float kPathBottom = -300.0f;
constexpr float kMarker = 200.0f;

// One marker: a line down to the previous level, a round face whose look follows the state,
// the number, and a check badge for passed levels.
GUILevelItem& BuildMarker(GameObject& path, int index) {
    // The three markers land at y = -300, 30 and 360.
    const float y = kPathBottom + kMarkerGap * static_cast<float>(index);
    GameObject& marker =
        UIKit::Element(path, "Level" + std::to_string(index), {0, y}, {kMarker, kMarker});
    auto& item = marker.AddComponent<GUILevelItem>();
    // Centred halfway to the marker below. At full scale its height is 330 - 200 + 40 = 170, which
    // is the 130 gap between two faces plus 20 tucked under each of them. It is created before the
    // face so that the face covers its end.
    Engine::Image& line = UIKit::Panel(marker, "Line", {0, -kMarkerGap * 0.5f},
                                       {28, kMarkerGap - kMarker + 40}, Colors::OnColor, 14);
    line.raycastTarget = false;
    line.gameObject().SetActive(false);
    // The ring is 44 wider than the face and comes before it, so a rim of 22 shows around the
    // face.
    GameObject& ring = UIKit::Panel(marker, "Ring", {0, 0}, {kMarker + 44, kMarker + 44},
                                    Colors::OnColor, (kMarker + 44) * 0.5f)
                           .gameObject();
    Engine::Image& face =
        UIKit::Panel(marker, "Face", {0, 0}, {kMarker, kMarker}, Colors::Locked, kMarker * 0.5f);
    face.raycastTarget = false;
    Engine::Text& number = UIKit::Label(marker, "Number", "", {0, 0}, {kMarker, kMarker},
                                        UIKit::Type::Title, Colors::OnColor);
    number.bold = true;
    Engine::Image& badge = UIKit::Panel(marker, "Check", {70, -70}, {76, 76}, Colors::OnColor, 38);
    badge.icon = ImageIcon::Check;
    badge.raycastTarget = false;
    // The lock takes the same place as the check badge, so a state should show at most one of
    // them.
    GameObject& lockObj =
        UIKit::Panel(marker, "Lock", {70, -70}, {76, 76}, Colors::InkSoft, 38).gameObject();
    lockObj.GetComponent<Engine::Image>()->icon = ImageIcon::Lock;

    auto& looks = marker.AddComponent<Engine::VisualStateSwitcher>();
    auto tint = [](Color faceColor, float scale) {
        return [faceColor, scale](Engine::VisualStateSwitcher& s) {
            // The face is looked up by its object name, so renaming "Face" above without changing
            // it here would silently stop the recolouring.
            if (auto* f = s.gameObject().Find("Face")) {
                f->GetComponent<Engine::Image>()->color = faceColor;
            }
            // Scaling the marker itself also scales its number, badges and line: the 200 face
            // becomes 170 at 0.85 and 220 at 1.1.
            s.gameObject().transform().SetLocalScale({scale, scale, 1});
        };
    };
    GameObject* badgeObj = &badge.gameObject();
    // State order is passed, current, locked, and code that sets a state by number depends on it.
    // Each state lists all three objects, so nothing stays visible from the state before,
    // whichever way the marker changes.
    looks.AddState({{badgeObj, true}, {&ring, false}, {&lockObj, false}},
                   tint(Colors::Success, 0.85f));
    looks.AddState({{badgeObj, false}, {&ring, true}, {&lockObj, false}},
                   tint(Colors::Primary, 1.1f));
    looks.AddState({{badgeObj, false}, {&ring, false}, {&lockObj, true}},
                   tint(Colors::Locked, 0.85f));
    item.txtLevel = &number;
    item.vsPassedLevel = &looks;
    // Despite the field's name, this line runs down from the marker towards the one below it. It
    // starts hidden.
    item.goLineToAfterItem = &line.gameObject();
    return item;
}

void BuildHome(GameObject& root) {
    root.SetName("HomeScreen");
    UIKit::MakeCanvas(root, kHomeScreenOrder);
    auto& view = root.AddComponent<HomeScreen>();

    UIKit::Fill(root, "Background").AddComponent<Engine::Image>().color = Colors::Sky;
    // Covers y from -960 to -560, so Play, centred at -600, straddles its upper edge while Shop
    // lies wholly on it.
    Engine::Image& ground =
        UIKit::Panel(root, "Ground", {0, -760}, {1080, 400}, Color::Hex(0x7BC96F), 0);
    ground.raycastTarget = false;

    // Top bar: coins on the left, settings on the right.
    Engine::Image& pill = UIKit::Panel(root, "Coins", {-290, 840}, {400, 120}, Colors::Panel, 60);
    Engine::Image& coin = CoinIcon(pill.gameObject(), "Icon", {-140, 0}, 96);
    Engine::Text& coins = UIKit::Label(pill.gameObject(), "Text", "0", {40, 0}, {260, 110},
                                       UIKit::Type::Heading, Colors::Ink);
    coins.bold = true;
    // The counter and the view share the same coin object: replacing the icon means updating both
    // coinPos and coinTarget.
    auto& counter = pill.gameObject().AddComponent<CoinUpdate>();
    counter.CoinText = &coins;
    counter.coinPos = &coin.gameObject();
    view.coinTarget = &coin.gameObject();
    UIKit::IconButton(root, "BtnSetting", ImageIcon::Settings, {420, 840}, 130)
        .onClick.AddListener([&view] { view.OnClickSetting(); });

    Engine::Text& title = UIKit::Label(root, "Title", "Unjam City", {0, 620}, {1000, 160},
                                       UIKit::Type::Display, Colors::OnColor);
    title.bold = true;

    GameObject& path = UIKit::Element(root, "LevelPath", {0, 0}, {400, 1200});
    for (int i = 0; i < kMarkers; ++i)
        view.ListItems.push_back(&BuildMarker(path, i));

    Engine::Button& play =
        UIKit::Button(root, "BtnPlay", "Play", {0, -600}, {640, 190}, Colors::Success);
    play.onClick.AddListener([&view] { view.OnBtnClickPlayGame(); });
    Corvane::GUI::GUIAnimPresets::Pulse(play.gameObject());  // the call to action breathes
    UIKit::Button(root, "BtnShop", "Shop", {0, -830}, {420, 130}, Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickShop(); });

    // Beside the path, in the sky: a new puzzle every day, marked once solved.
    Engine::Button& daily = UIKit::Button(root, "BtnDaily", "Daily", {-345, 80}, {300, 150},
                                          Colors::Primary, ImageIcon::Star);
    daily.onClick.AddListener([&view] { view.OnClickDaily(); });
    // The badge overhangs the button's upper right corner by 13 sideways and 18 upwards. It stays
    // hidden until something turns on dailySolved.
    Engine::Image& solved =
        UIKit::Panel(daily.gameObject(), "Solved", {125, 55}, {76, 76}, Colors::Success, 38);
    solved.icon = ImageIcon::Check;
    solved.raycastTarget = false;
    solved.gameObject().SetActive(false);
    view.dailySolved = &solved.gameObject();
}

}  // namespace

void RegisterHomeScreenPrefab() {
    Engine::Prefabs::Register(kHomeScreenTemplate, BuildHome);
}
