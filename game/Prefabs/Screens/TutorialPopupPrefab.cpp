// The tutorial popup's template: one page per tutorial-table entry, in the table's order, each
// a small drawn scene (road, cars, arrows, a tapping hand) with a title and a line of advice.
#include <functional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/PopupShell.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"
#include "game/GUI/Popups/Small/TutorialPopup.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
using Engine::Vector2;
namespace Colors = UIKit::Colors;

namespace {

// Builds the popup's pages from plain shapes placed by code. Pages() pairs each page's texts with
// a function that draws its scene, and BuildTutorial lays all the pages on top of each other in
// one element, then gives the switcher one state per page. The index in Pages(), the index in
// built and the state number are the same, so reordering the list changes which page a number
// shows. The title sits in the shell, outside the pages, so each state writes its own words into
// it.
constexpr Color kRoad = Color::Hex(0x5B6577);
constexpr Color kLine = Color::Hex(0xF4F6FA);
constexpr Color kSkin = Color::Hex(0xF6C9A0);
constexpr Color kGreen = Color::Hex(0x6FCF97);

// Every part of a scene is made here, with raycasts off so that the drawing never takes a tap. The
// image is returned so that a caller can hang child shapes on it.
Engine::Image& Shape(GameObject& parent, const char* name, Vector2 centre, Vector2 size,
                     Color color, float radius = 12, ImageIcon icon = ImageIcon::None) {
    Engine::Image& image = UIKit::Panel(parent, name, centre, size, color, radius);
    image.icon = icon;
    image.raycastTarget = false;
    return image;
}

// A straight road across the scene with a dashed middle line.
void Road(GameObject& scene, float y = 0) {
    Shape(scene, "Road", {0, y}, {760, 200}, kRoad, 24);
    // The dashes are centred at -300, -150, 0, 150 and 300. At 80 wide they leave gaps of 70 and
    // end at 340 either side, inside the road's 380.
    for (int i = 0; i < 5; ++i)
        Shape(scene, "Dash", {-300.0f + 150.0f * static_cast<float>(i), y}, {80, 14}, kLine, 7);
}

// A car seen from above, nose to the right.
void Car(GameObject& scene, Vector2 centre, Color color, Vector2 size = {190, 110}) {
    Engine::Image& body = Shape(scene, "Car", centre, size, color, 30);
    // A child of the body, so its position counts from the car's centre and scales with the car:
    // at the default 190 by 110 it sits at x 41.8 and is 34.2 by 77.
    Shape(body.gameObject(), "Windshield", {size.x * 0.22f, 0}, {size.x * 0.18f, size.y * 0.7f},
          Color::Hex(0xCFE8FF), 10);
}

// An arrow pointing right: a shaft and a triangular head.
void Arrow(GameObject& scene, Vector2 centre) {
    // The shaft runs from centre.x - 90 to + 30 and the head from + 5 to + 85, so they overlap by
    // 25 and show no gap.
    Shape(scene, "ArrowShaft", {centre.x - 30, centre.y}, {120, 28}, Colors::Success, 14);
    Shape(scene, "ArrowHead", {centre.x + 45, centre.y}, {80, 80}, Colors::Success, 40,
          ImageIcon::Play)
        .color = Colors::Success;
}

// A hand tapping: the palm with a raised finger.
void Hand(GameObject& scene, Vector2 fingertip) {
    // The finger reaches from 10 above the fingertip to 100 below it, and the palm starts 80
    // below, so the two join. Callers pass the point being tapped, not the middle of the hand.
    Shape(scene, "Finger", {fingertip.x, fingertip.y - 45}, {44, 110}, kSkin, 22);
    Shape(scene, "Palm", {fingertip.x + 20, fingertip.y - 140}, {130, 120}, kSkin, 50);
    Shape(scene, "Tap", fingertip, {70, 70}, Color(1, 1, 1, 0.6f), 35);
}

// Placed by the feet: the body spans 15 to 125 above that point and the head 120 to 180,
// overlapping by 5.
void Person(GameObject& scene, Vector2 feet) {
    Shape(scene, "Head", {feet.x, feet.y + 150}, {60, 60}, kSkin, 30);
    Shape(scene, "Body", {feet.x, feet.y + 70}, {70, 110}, Colors::Primary, 30);
}

void TrafficLight(GameObject& scene, Vector2 centre, bool green) {
    Shape(scene, "Pole", {centre.x, centre.y - 120}, {24, 120}, Colors::Ink, 8);
    // Added after the pole, whose top 55 units it overlaps. The lamps are its children, so their
    // offsets of 65 count from the middle of the box.
    Engine::Image& box = Shape(scene, "Lights", centre, {100, 230}, Colors::Ink, 30);
    Shape(box.gameObject(), "Red", {0, 65}, {60, 60}, green ? Colors::Locked : Colors::Danger, 30);
    Shape(box.gameObject(), "Green", {0, -65}, {60, 60}, green ? kGreen : Colors::Locked, 30);
}

// The texts are string literals, so copies of these pointers stay valid after the list is gone.
struct Page {
    const char* name;
    const char* title;
    const char* advice;
    std::function<void(GameObject&)> draw;
};

// The tutorial table picks a page by position, so a page added anywhere but at the end shifts the
// numbers of those after it.
std::vector<Page> Pages() {
    return {
        {"TapCar", "Tap a car", "Tap a car to drive it the way it faces.",
         [](GameObject& s) {
             Road(s);
             Car(s, {-150, 0}, Colors::Danger);
             Arrow(s, {90, 0});
             Hand(s, {-150, -20});
         }},
        {"Bulldozer", "Bulldozers", "A bulldozer clears the block in its way.",
         [](GameObject& s) {
             Road(s);
             Car(s, {-220, 0}, Colors::Coin, {220, 130});
             Shape(s, "Blade", {-95, 0}, {30, 150}, Colors::Ink, 8);
             Shape(s, "Block", {150, 0}, {150, 150}, Colors::Locked, 16, ImageIcon::Lock);
             Hand(s, {-220, -20});
         }},
        {"Container", "Containers", "A long truck needs a long way out.",
         [](GameObject& s) {
             Road(s);
             Car(s, {-70, 0}, Colors::Primary, {150, 120});
             // Spans x -360 to -140 while the cab starts at -145, so the two read as one long
             // vehicle.
             Shape(s, "Container", {-250, 0}, {220, 130}, Colors::Warning, 12);
             Arrow(s, {160, 0});
         }},
        {"Pedestrian", "Watch the walkers", "Wait for people to cross before you go.",
         [](GameObject& s) {
             Road(s);
             // The stripes are centred at y -75, -25, 25 and 75 and reach 88 either way, inside
             // the road's 100.
             for (int i = 0; i < 4; ++i)
                 Shape(s, "Zebra", {150, -75.0f + 50.0f * static_cast<float>(i)}, {120, 26}, kLine,
                       4);
             Car(s, {-170, 0}, Colors::Danger);
             Person(s, {150, -60});
         }},
        {"TrafficLight", "Traffic lights", "Cars go on green and wait on red.",
         [](GameObject& s) {
             Road(s, -40);
             Car(s, {-170, -40}, Colors::Success);
             TrafficLight(s, {150, 100}, true);
             Arrow(s, {20, -40});
         }},
        {"Helicopter", "Helicopters", "A helicopter lifts a stuck car off the board.",
         [](GameObject& s) {
             // Road and car sit 60 lower to make room above: the helicopter's top reaches 220 and
             // the scene ends at 230.
             Road(s, -60);
             Car(s, {0, -60}, Colors::Danger);
             Shape(s, "Rope", {0, 60}, {10, 120}, Colors::Ink, 4);
             Shape(s, "Heli", {0, 150}, {200, 140}, Colors::Warning, 70, ImageIcon::Helicopter);
         }},
        {"Rescue", "Rescue", "Send the fire truck before the fire spreads.",
         [](GameObject& s) {
             Road(s);
             Car(s, {-170, 0}, Colors::Danger, {230, 120});
             Shape(s, "Ladder", {-190, 0}, {120, 20}, kLine, 4);
             Shape(s, "Fire", {180, 20}, {150, 150}, Colors::Warning, 75, ImageIcon::Star);
             Hand(s, {-170, -20});
         }},
    };
}

void BuildTutorial(GameObject& root) {
    PopupShell shell =
        PopupShell::Build(root, "TutorialPopup", kTutorialPopupOrder, "", {920, 1180}, false);
    auto& view = root.AddComponent<TutorialPopup>();
    GameObject& pages = UIKit::Element(*shell.panel, "Pages", {0, 0}, {920, 1180});
    auto& state = pages.AddComponent<Engine::VisualStateSwitcher>();
    // The states are added in a second loop because each one refers to every page, so all the
    // pages must exist first.
    std::vector<GameObject*> built;
    std::vector<Page> all = Pages();
    for (const Page& page : all) {
        GameObject& object = UIKit::Element(pages, page.name, {0, 0}, {920, 1180});
        GameObject& scene = UIKit::Element(object, "Scene", {0, 90}, {800, 460});
        // Added before the page draws, so the scene's shapes lie over it.
        Shape(scene, "Ground", {0, 0}, {800, 460}, Color::Hex(0xBFE6A8), 40);
        page.draw(scene);
        UIKit::Label(object, "Advice", page.advice, {0, -250}, {800, 140}, UIKit::Type::Body,
                     Colors::InkSoft);
        built.push_back(&object);
    }
    Engine::Text* title = shell.title;
    for (size_t i = 0; i < built.size(); ++i) {
        // Lists all the pages, with true only for page i, so a switch hides the previous page
        // without knowing which it was.
        std::vector<Engine::VisualStateSwitcher::Entry> shown;
        for (size_t j = 0; j < built.size(); ++j)
            shown.push_back({built[j], i == j});
        // Copies the literal's pointer, since the list itself ends with this function while the
        // callback is kept by the switcher.
        const char* words = all[i].title;
        state.AddState(shown,
                       [title, words](Engine::VisualStateSwitcher&) { title->text = words; });
    }
    state.defaultState = 0;
    UIKit::Button(*shell.panel, "BtnClose", "Got it", {0, -440}, {560, 150}, Colors::Success)
        .onClick.AddListener([&view] { view.OnClickClose(); });
    view.state = &state;
}

}  // namespace

void RegisterTutorialPopupPrefab() {
    Engine::Prefabs::Register(kTutorialPopupTemplate, BuildTutorial);
}
