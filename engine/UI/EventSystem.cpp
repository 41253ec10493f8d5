// Touch routing to interface elements: the topmost hit, then press, exit, drag, up and click.
#include "engine/UI/EventSystem.h"

#include <utility>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

namespace {

template <class H>
bool HasHandler(const GameObject& g) {
    for (auto& c : g.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The first object from `from` up its parents with a handler of this kind; null when there is
// none, or when that object's alpha groups make it not interactable.
template <class H>
GameObject* FindHandlerUp(GameObject* from) {
    for (GameObject* g = from; g; g = g->Parent()) {
        if (HasHandler<H>(*g)) return CanvasGroup::Combined(*g).interactable ? g : nullptr;
    }
    return nullptr;
}

// Calls every handler of this kind on target. They are collected first, since a handler may
// add components; each must still be live (or at least not destroyed) when its turn comes.
template <class H, class F>
void Send(GameObject* target, F&& call, bool liveOnly = true) {
    if (!target) return;
    std::vector<std::pair<Component*, H*>> handlers;
    for (auto& c : target->Components()) {
        if (auto* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get(), h);
    }
    for (auto& [component, handler] : handlers) {
        bool ready = liveOnly ? component->IsActiveAndEnabled() : !component->IsDestroyed();
        if (ready) call(*handler);
    }
}

bool IsWithin(const GameObject* hit, const GameObject* object) {
    for (const GameObject* g = hit; g; g = g->Parent()) {
        if (g == object) return true;
    }
    return false;
}

// Topmost graphic under the point in root's subtree: later children first, children before
// their parent. Nested canvases are left to their own turn.
GameObject* HitIn(GameObject& g, const GameObject& root, Vector2 point) {
    if (!g.ActiveSelf()) return nullptr;
    if (&g != &root) {
        if (g.GetComponent<Canvas>()) return nullptr;
        for (CanvasGroup* group : g.GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->blocksRaycasts) return nullptr;
        }
    }
    for (int i = g.ChildCount() - 1; i >= 0; --i) {
        if (GameObject* hit = HitIn(*g.GetChild(i), root, point)) return hit;
    }
    for (Graphic* graphic : g.GetComponents<Graphic>()) {
        if (graphic->HitTest(point)) return &g;
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : SceneSystem(scene) {
    scene.GetSystem<InputSystem>().SetOverUIQuery(
        [this](Vector2 position) { return IsPointerOverUI(position); });
}

GameObject* EventSystem::RaycastUI(Vector2 screenPosition) const {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->gameObject();
        if (!CanvasGroup::Combined(root).blocksRaycasts) continue;
        if (GameObject* hit = HitIn(root, root, screenPosition)) return hit;
    }
    return nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == selected_) return;
    GameObject* previous = selected_;
    selected_ = object;
    // Also reaches a field that is being hidden, so it can finish its edit.
    Send<IDeselectHandler>(
        previous, [](IDeselectHandler& h) { h.OnDeselect(); }, false);
}

GameObject* EventSystem::PressedObject(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : it->second.press;
}

void EventSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    std::vector<Touch> touches = scene().GetSystem<InputSystem>().Touches();
    for (const Touch& t : touches)
        Route(t);
}

void EventSystem::Route(const Touch& touch) {
    PointerEventData e;
    e.fingerId = touch.fingerId;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.hit = RaycastUI(touch.position);

    if (touch.phase == TouchPhase::Began) {
        Pointer p;
        p.press = FindHandlerUp<IPointerDownHandler>(e.hit);
        if (!p.press) p.press = FindHandlerUp<IPointerClickHandler>(e.hit);
        p.drag = FindHandlerUp<IDragHandler>(e.hit);
        p.pressPosition = touch.position;
        pointers_.erase(touch.fingerId);
        if (p.press || p.drag) pointers_[touch.fingerId] = p;
        if (selected_ && selected_ != p.press) SetSelected(nullptr);
        e.pressPosition = p.pressPosition;
        e.pressed = p.press;
        Send<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        return;
    }

    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    e.pressPosition = p.pressPosition;
    e.pressed = p.press;
    bool over = p.press && IsWithin(e.hit, p.press);
    if (p.over && !over) {
        p.over = false;
        Send<IPointerExitHandler>(p.press, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    } else if (over) {
        p.over = true;  // back over it: a release here still clicks
    }

    if (touch.phase == TouchPhase::Moved) {
        Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(e); });
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Pointer released = p;
        pointers_.erase(it);
        Send<IPointerUpHandler>(released.press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (touch.phase == TouchPhase::Ended && over) {
            Send<IPointerClickHandler>(released.press,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
}

void EventSystem::OnGameObjectDestroyed(GameObject& object) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        if (p.press == &object) p.press = nullptr;
        if (p.drag == &object) p.drag = nullptr;
        it = (p.press || p.drag) ? std::next(it) : pointers_.erase(it);
    }
    if (selected_ == &object) selected_ = nullptr;
}

}  // namespace Engine
