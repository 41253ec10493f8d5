// The touch router: per frame, presses by ray cast from the main camera and releases per
// finger.
#include "game/Painters/ClickableGameObject.h"

#include <iterator>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/InputSystem.h"
#include "engine/Physics/Physics.h"

namespace {

// The first component of the hit object that can be pressed.
IClickable* ClickableOf(const Engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* clickable = dynamic_cast<IClickable*>(component.get())) return clickable;
    }
    return nullptr;
}

}  // namespace

void ClickableGameObject::Update() {
    if (IsBlockInput) return;
    int count = Engine::Input::TouchCount();
    if (count == 0) return;
    // A finger on a button keeps every touch of this frame off the board.
    if (Engine::Input::IsPointerOverUI(Engine::Input::GetTouch(0).fingerId)) return;
    for (int i = 0; i < count; ++i) {
        HandleTouch(Engine::Input::GetTouch(i));
    }
}

IClickable* ClickableGameObject::Pick(const Engine::Touch& touch) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        if (!warnedNoCamera_)
            Engine::Log::Error("ClickableGameObject: no main camera to cast from");
        warnedNoCamera_ = true;
        return nullptr;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) return nullptr;
    Engine::GameObject* object = hit.gameObject();
    return object ? ClickableOf(*object) : nullptr;
}

void ClickableGameObject::HandleTouch(const Engine::Touch& touch) {
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            if (IClickable* pressed = Pick(touch)) {
                LastClickables[touch.fingerId] = pressed;
                pressed->OnInputPress();
            }
            break;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled: {
            // Whatever is under the finger now, the object it pressed is the one released:
            // lifting the finger anywhere taps it.
            auto it = LastClickables.find(touch.fingerId);
            if (it == LastClickables.end()) break;
            IClickable* released = it->second;
            // Dropped before the call, so a release that destroys the object leaves no entry.
            LastClickables.erase(it);
            released->OnInputRelease();
            break;
        }
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            break;
    }
}

void ClickableGameObject::Forget(IClickable* clickable) {
    for (auto it = LastClickables.begin(); it != LastClickables.end();) {
        it = it->second == clickable ? LastClickables.erase(it) : std::next(it);
    }
}
