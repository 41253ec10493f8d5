// The developer screen's template: the access page with its code field and keypad, and the main
// page with the five switches, the two reload buttons, the map field with its keypad and the
// clear-cache button. Every control works with taps alone (no keyboard on a phone's mouse).
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/DevTool/DevToolScreen.h"
#include "game/GUI/DevTool/DevToolTemplates.h"
#include "game/GUI/Kit/UIKit.h"

using Engine::GameObject;
using Engine::ImageIcon;
using Engine::Vector2;
namespace Colors = UIKit::Colors;
namespace Type = UIKit::Type;

namespace {

constexpr Vector2 kPassPanel{860, 1160};
constexpr Vector2 kMainPanel{980, 1760};
constexpr float kTitleInset = 100.0f;  // title centre below a page's top edge
constexpr float kRowWidth = 860.0f;
constexpr float kFieldRadius = 30.0f;
constexpr int kCodeLimit = 16;
constexpr int kMapIdLimit = 24;
constexpr const char* kMapIdStart = "Level";  // packaged map ids read "Level12_0"

struct Key {
    enum Action {
        Type,
        Erase,
        Restart
    };  // append the label, drop the last character, start
        // the text over as the label
    std::string label;
    Vector2 centre;
    Vector2 size;
    Action action = Type;
};

void Bind(Engine::Button& button, DevToolScreen& view, void (DevToolScreen::*action)()) {
    DevToolScreen* target = &view;
    button.onClick.AddListener([target, action] { (target->*action)(); });
}

// The page's rounded panel with its bold title and a close button in its top-right corner.
GameObject& Page(GameObject& control, DevToolScreen& view, const std::string& name, Vector2 size,
                 const std::string& title, float titleSize = Type::Title) {
    GameObject& page = UIKit::Panel(control, name, {0, 0}, size).gameObject();
    const float titleY = size.y * 0.5f - kTitleInset;
    UIKit::Label(page, "Title", title, {0, titleY}, {size.x - 300, 120}, titleSize).bold = true;
    Bind(UIKit::IconButton(page, "BtnClose", ImageIcon::Close, {size.x * 0.5f - 90, titleY}, 110,
                           Colors::Danger),
         view, &DevToolScreen::OnClickClose);
    return page;
}

// A white field whose text shows in its child "Text".
Engine::InputField& Field(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                          int limit) {
    Engine::Image& box = UIKit::Panel(parent, name, centre, size, Colors::OnColor, kFieldRadius);
    auto& field = box.gameObject().AddComponent<Engine::InputField>();
    field.characterLimit = limit;
    field.textComponent =
        &UIKit::Label(box.gameObject(), "Text", "", {0, 0}, {size.x - 40, size.y}, Type::Heading);
    field.textComponent->bold = true;
    return field;
}

// Keys that type into field (the field's limit still holds). The labels are ASCII, so dropping
// the last byte drops the last character.
void Keypad(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
            Engine::InputField& field, const std::vector<Key>& keys) {
    GameObject& pad = UIKit::Element(parent, name, centre, size);
    Engine::InputField* target = &field;
    for (const Key& key : keys) {
        Engine::Button& button =
            UIKit::Button(pad, "Key" + key.label, key.label, key.centre, key.size,
                          key.action == Key::Type ? Colors::Primary : Colors::Warning);
        button.onClick.AddListener([target, key] {
            std::string text = target->GetText();
            switch (key.action) {
                case Key::Type:
                    target->SetText(text + key.label);
                    break;
                case Key::Erase:
                    if (text.empty()) break;
                    text.pop_back();
                    target->SetText(std::move(text));
                    break;
                case Key::Restart:
                    target->SetText(key.label);
                    break;
            }
        });
    }
}

// The access page: code field, digits, delete and OK.
void PassScreen(GameObject& control, DevToolScreen& view) {
    GameObject& page = Page(control, view, "PassScreen", kPassPanel, "Developer");
    UIKit::Label(page, "Hint", "Enter the access code", {0, 380}, {700, 70}, Type::Small,
                 Colors::InkSoft);
    Engine::InputField& code = Field(page, "InputField_Password", {0, 265}, {600, 130}, kCodeLimit);
    constexpr Vector2 kKey{200, 140};
    std::vector<Key> keys;
    for (int digit = 1; digit <= 9; ++digit) {
        const int row = (digit - 1) / 3;
        const int column = (digit - 1) % 3;
        keys.push_back({std::to_string(digit), {(column - 1) * 220.0f, 240 - row * 160.0f}, kKey});
    }
    keys.push_back({"Del", {-220, -240}, kKey, Key::Erase});
    keys.push_back({"0", {0, -240}, kKey});
    Keypad(page, "Keypad", {0, -170}, {660, 640}, code, keys);
    // OK sits where the keypad's last key would be.
    Bind(UIKit::Button(page, "BtnOK", "OK", {220, -170 - 240}, kKey, Colors::Success), view,
         &DevToolScreen::OnClickPassword);
}

// One switch row: the whole row is the toggle; its box shows a check mark while on.
void SwitchRow(GameObject& page, const std::string& name, const std::string& caption, float y) {
    Engine::Image& row =
        UIKit::Panel(page, name, {0, y}, {kRowWidth, 110}, Colors::OnColor, kFieldRadius);
    GameObject& object = row.gameObject();
    UIKit::Label(object, "Label", caption, {-90, 0}, {640, 100}, Type::Body, Colors::Ink,
                 Engine::TextAnchor::MiddleLeft);
    Engine::Image& box = UIKit::Panel(object, "Box", {360, 0}, {90, 90}, Colors::Locked, 24);
    box.raycastTarget = false;
    Engine::Image& check =
        UIKit::Panel(box.gameObject(), "Checkmark", {0, 0}, {90, 90}, Colors::Success, 24);
    check.icon = ImageIcon::Check;
    check.raycastTarget = false;
    object.AddComponent<Engine::Toggle>().checkmark = &check.gameObject();
}

// A reload button whose look follows its load: idle, loading, done.
Engine::VisualStateSwitcher& ReloadButton(GameObject& page, DevToolScreen& view,
                                          const std::string& name, Vector2 centre, Vector2 size,
                                          const std::string& idle, const std::string& done,
                                          void (DevToolScreen::*action)()) {
    Engine::Button& button = UIKit::Button(page, name, idle, centre, size, Colors::Primary);
    Bind(button, view, action);
    auto& looks = button.gameObject().AddComponent<Engine::VisualStateSwitcher>();
    auto look = [](Engine::Color color, std::string text) {
        return [color, text](Engine::VisualStateSwitcher& s) {
            if (auto* face = s.gameObject().GetComponent<Engine::Image>()) face->color = color;
            GameObject* label = s.gameObject().Find("Label");
            if (auto* caption = label ? label->GetComponent<Engine::Text>() : nullptr)
                caption->text = text;
        };
    };
    looks.AddState({}, look(Colors::Primary, idle));          // kIdle
    looks.AddState({}, look(Colors::Warning, "Loading..."));  // kLoading
    looks.AddState({}, look(Colors::Success, done));          // kDone
    looks.defaultState = DevToolScreen::kIdle;
    return looks;
}

// The main page: switches, reloads, the map field and its keys, clear-cache.
void MainScreen(GameObject& control, DevToolScreen& view) {
    GameObject& page =
        Page(control, view, "MainScreen", kMainPanel, "Developer tools", Type::Heading);
    const char* captions[] = {"Ads", "Interface", "Debug interface", "Creative interface",
                              "Creative green screen"};
    const std::vector<DevToolScreen::SwitchPath>& switches = DevToolScreen::Switches();
    for (size_t i = 0; i < switches.size(); ++i) {
        // The last part of the path is the row's name.
        const std::string path = switches[i].path;
        SwitchRow(page, path.substr(path.rfind('/') + 1), captions[i],
                  640 - 130 * static_cast<float>(i));
    }
    UIKit::Label(page, "ConfigLabel", "Level configuration", {0, -10}, {kRowWidth, 70}, Type::Small,
                 Colors::InkSoft)
        .bold = true;
    view.vsUpdateConfig =
        &ReloadButton(page, view, "BtnUpdateConfig", {0, -110}, {kRowWidth, 130}, "Reload levels",
                      "Levels reloaded", &DevToolScreen::OnClickUpdateConfig);
    Engine::InputField& map = Field(page, "InputField_Map", {-200, -270}, {460, 120}, kMapIdLimit);
    map.SetTextWithoutNotify(kMapIdStart);
    view.mapInput = &map;
    view.vsUpdateConfig1Map =
        &ReloadButton(page, view, "BtnUpdateConfig1Map", {240, -270}, {380, 120}, "Reload map",
                      "Map reloaded", &DevToolScreen::OnClickUpdateConfig1Map);
    constexpr float kStep = 125.0f;
    constexpr Vector2 kKey{115, 100};
    std::vector<Key> keys;
    for (int i = 0; i < 7; ++i)
        keys.push_back({std::to_string((i + 1) % 10), {(i - 3) * kStep, 55}, kKey});
    const char* second[] = {"8", "9", "0", "_"};
    for (int i = 0; i < 4; ++i)
        keys.push_back({second[i], {(i - 3) * kStep, -55}, kKey});
    keys.push_back({kMapIdStart, {1.5f * kStep, -55}, {kKey.x + kStep, kKey.y}, Key::Restart});
    keys.push_back({"Del", {3 * kStep, -55}, kKey, Key::Erase});
    Keypad(page, "MapKeypad", {0, -455}, {kRowWidth, 210}, map, keys);
    Bind(UIKit::Button(page, "BtnClearCache", "Clear cache and quit", {0, -720}, {kRowWidth, 130},
                       Colors::Danger),
         view, &DevToolScreen::ClearCacheClicked);
}

void BuildDevTool(GameObject& root) {
    root.SetName("DevToolScreen");
    UIKit::MakeCanvas(root, kDevToolScreenOrder);
    root.AddComponent<Engine::Image>().color = Colors::Dim;  // the game stays in view below
    auto& view = root.AddComponent<DevToolScreen>();
    GameObject& control =
        UIKit::Element(root, "Control", {0, 0}, Engine::Canvas::kReferenceResolution);
    PassScreen(control, view);
    MainScreen(control, view);
    view.ListGoScreen = {control.Find("PassScreen"), control.Find("MainScreen")};
}

}  // namespace

void RegisterDevToolScreenPrefab() {
    Engine::Prefabs::Register(kDevToolScreenTemplate, BuildDevTool);
}
