// Test fixture for the interface tests: a scene with input, a screen size restored afterwards,
// quick builders for canvases and elements, and touch gestures that step the scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine::Testing {

class UiScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    UiScene() { Screen::SetSize(1080, 1920); }
    ~UiScene() override { Screen::SetSize(1080, 1920); }

    Scene scene;
    InputSystem& input = scene.GetSystem<InputSystem>();
    EventSystem& events = scene.GetSystem<EventSystem>();

    GameObject& MakeCanvas(const char* name, int sortingOrder) {
        GameObject& g = scene.CreateGameObject(name);
        g.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return g;
    }
    // An element anchored at its parent's lower-left corner, covering r (parent units).
    GameObject& Element(GameObject& parent, const char* name, Rect r, bool withImage = true) {
        GameObject& g = scene.CreateGameObject(name, &parent);
        auto& rt = g.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = r.Min();
        rt.sizeDelta = r.Size();
        if (withImage) g.AddComponent<Image>();
        return g;
    }
    // A button over r that counts its clicks.
    Button& MakeButton(GameObject& parent, const char* name, Rect r, int& clicks) {
        Button& b = Element(parent, name, r).AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Down(Vector2 p, int finger = 0) {
        input.InjectTouchDown(finger, p);
        scene.Step(kFrame);
    }
    void Move(Vector2 p, int finger = 0) {
        input.InjectTouchMove(finger, p);
        scene.Step(kFrame);
    }
    void Up(Vector2 p, int finger = 0) {
        input.InjectTouchUp(finger, p);
        scene.Step(kFrame);
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
};

}  // namespace Engine::Testing
