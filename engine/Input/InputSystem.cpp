// Turning queued finger events into one touch per finger per frame.
#include "engine/Input/InputSystem.h"

#include <algorithm>

#include "engine/Core/Scene.h"

namespace Engine {

// Queues raw finger and key events as they are injected and, at the Input stage of each frame,
// folds them into one touch per finger. The Inject methods only append, so touches and pressed
// keys stay unchanged until TakeSnapshot and the key swap run. Finger state carries over between
// frames to give deltas and stationary touches, while events that must wait go back into the
// queue. The static Input functions forward to the current scene's system.
void InputSystem::InjectTouchDown(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::Down, fingerId, position});
}
void InputSystem::InjectTouchMove(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::Move, fingerId, position});
}
void InputSystem::InjectTouchUp(int fingerId, Vector2 position) {
    queue_.push_back({RawKind::Up, fingerId, position});
}
void InputSystem::InjectTouchCancel(int fingerId) {
    queue_.push_back({RawKind::Cancel, fingerId, {}});
}

void InputSystem::InjectKeyDown(KeyCode key) {
    pendingKeys_.push_back(key);
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void InputSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    // The swap makes presses queued since the last input stage this frame's keys; the clear then
    // drops last frame's, which the swap moved into the pending list.
    keysDown_.swap(pendingKeys_);
    pendingKeys_.clear();
    TakeSnapshot();
}

void InputSystem::TakeSnapshot() {
    touches_.clear();
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](auto& f) { return !f.second.down; });
    for (auto& [id, f] : fingers_) {
        // Taken before any event is applied, so the delta spans the whole frame: moves from x 10
        // to 14 and then 20 report one Moved with a delta of 10.
        f.previous = f.position;
        f.begunThisFrame = false;
    }

    std::map<int, TouchPhase> phase;  // the phase each finger reports this frame
    std::vector<RawEvent> deferred;
    for (const RawEvent& e : queue_) {
        bool fingerDeferred = false;
        // Once one event of a finger waits, its later ones must too, or they would overtake it.
        // Other fingers carry on.
        for (auto& d : deferred)
            fingerDeferred |= d.fingerId == e.fingerId;
        Finger& f = fingers_[e.fingerId];
        // An end right after a begin in the same frame, and anything after it, waits a frame.
        if (fingerDeferred ||
            ((e.kind == RawKind::Up || e.kind == RawKind::Cancel) && f.begunThisFrame)) {
            deferred.push_back(e);
            continue;
        }
        switch (e.kind) {
            case RawKind::Down:
                f = Finger{e.position, e.position, true, true};
                phase[e.fingerId] = TouchPhase::Began;
                break;
            case RawKind::Move:
                if (!f.down) break;  // a move without a press is ignored
                f.position = e.position;
                // A press followed by a move stays Began, though at the moved position.
                if (!f.begunThisFrame) phase[e.fingerId] = TouchPhase::Moved;
                break;
            case RawKind::Up:
            case RawKind::Cancel:
                if (!f.down) break;
                // A cancel is queued with an empty position, so the finger keeps its last known
                // one.
                if (e.kind == RawKind::Up) f.position = e.position;
                f.down = false;
                phase[e.fingerId] =
                    e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
    queue_ = std::move(deferred);
    // The look-up above creates an entry even for an unknown finger, so strays are removed here. A
    // finger that ended this frame has a phase and stays to be reported once.
    std::erase_if(fingers_, [&](auto& f) { return !f.second.down && !phase.count(f.first); });

    // The map is ordered, so touches come out by ascending finger id.
    for (auto& [id, f] : fingers_) {
        auto it = phase.find(id);
        TouchPhase p = it != phase.end() ? it->second : TouchPhase::Stationary;
        touches_.push_back({id, p, f.position, f.position - f.previous});
    }
}

const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool InputSystem::IsPointerOverUI(int fingerId) const {
    const Touch* t = FindTouch(fingerId);
    return t && IsPositionOverUI(t->position);
}

InputSystem* Input::System() {
    Scene* scene = Scene::Current();
    return scene ? &scene->GetSystem<InputSystem>() : nullptr;
}

int Input::TouchCount() {
    InputSystem* s = System();
    return s ? s->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    if (!s || index < 0 || index >= s->TouchCount()) return {};
    return s->Touches()[static_cast<size_t>(index)];
}

bool Input::IsPointerOverUI(int fingerId) {
    InputSystem* s = System();
    return s && s->IsPointerOverUI(fingerId);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}

}  // namespace Engine
