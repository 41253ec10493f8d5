// What a touch on the interface tells the components it reaches, and the handler interfaces a
// component implements to hear about it. The event system calls every enabled component of the
// receiving object that implements the interface, in component order.
#pragma once

#include "engine/Math/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vector2 position;               // pixels, origin bottom-left
    Vector2 delta;                  // since the previous frame
    Vector2 pressPosition;          // where the finger went down
    GameObject* pressed = nullptr;  // the object that took the press
    GameObject* hit = nullptr;      // the topmost element under the finger now
};

// Finger went down on the element (sent to the first handler from the hit element upwards).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Finger that pressed the element went up or was cancelled, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Finger went up over the element it pressed.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Finger that pressed the element slid off it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// Finger moved while down (sent to the first handler from the element it went down on upwards).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

// The element lost the event system's selection (a text field losing focus).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
