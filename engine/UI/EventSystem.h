// Routes touches to the interface. It runs in the input stage right after the input snapshot:
// its constructor creates the InputSystem first, and systems run in creation order.
//
// A touch goes to the topmost element under it: canvases by sorting order (higher on top),
// inside a canvas later siblings and children above earlier ones. Only graphics that are
// enabled on active objects, are raycast targets and whose alpha groups block raycasts take a
// touch; such a graphic stops the touch even when nothing on it handles touches.
//
// Began: the press goes to the first object, from the element hit up through its parents,
// with a pointer-down handler (else with a click handler), and pointer-down is sent there.
// Moved: the finger leaving the pressed object (and its children) sends pointer-exit once; drag
// events go to the first drag handler from the element first hit upwards. Ended: pointer-up to
// the pressed object, then pointer-click if the finger is over it still. Cancelled: pointer-up
// only. An object under an alpha group that is not interactable takes no press. A press on
// anything but the selected object (a focused text field) clears the selection.
#pragma once

#include <map>

#include "engine/Core/SceneSystem.h"
#include "engine/Input/Touch.h"

namespace Engine {

class EventSystem final : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);

    // The topmost element that takes a touch at this screen point, or null.
    GameObject* RaycastUI(Vector2 screenPosition) const;
    bool IsPointerOverUI(Vector2 screenPosition) const {
        return RaycastUI(screenPosition) != nullptr;
    }

    GameObject* CurrentSelected() const { return selected_; }
    // Selects object (null for none); the one selected before hears OnDeselect.
    void SetSelected(GameObject* object);
    // The object the finger pressed, while it is down; null otherwise.
    GameObject* PressedObject(int fingerId) const;

    void OnFrameStage(FrameStage stage) override;
    void OnGameObjectDestroyed(GameObject& object) override;

private:
    struct Pointer {
        GameObject* press = nullptr;  // takes down, up, exit and click
        GameObject* drag = nullptr;
        Vector2 pressPosition;
        bool over = true;  // the finger is over the pressed object
    };

    void Route(const Touch& touch);

    std::map<int, Pointer> pointers_;  // fingers down that pressed something, by id
    GameObject* selected_ = nullptr;
};

}  // namespace Engine
