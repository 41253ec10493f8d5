// Touch input: the platform (or a test) injects raw finger events between frames; at the input
// stage of each frame they become a snapshot that stays fixed for the whole frame.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Core/SceneSystem.h"
#include "engine/Input/Touch.h"

namespace Engine {

enum class KeyCode { Escape, Space, Return };

class InputSystem : public SceneSystem {
public:
    using OverUIQuery = std::function<bool(Vector2 position)>;

    explicit InputSystem(Scene& scene) : SceneSystem(scene) {}

    // Raw events, in the order they happened. A finger that goes down and up before the next
    // frame still shows Began in one frame and Ended in the next, so no tap is lost.
    void InjectTouchDown(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchUp(int fingerId, Vector2 position);
    void InjectTouchCancel(int fingerId);
    // A key press (the platform's back key is Escape); reads as down for the whole next frame.
    void InjectKeyDown(KeyCode key);

    // Whether the key went down since the previous frame.
    bool GetKeyDown(KeyCode key) const;

    // This frame's snapshot.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;

    // Whether the finger's current position is over an interactive user-interface element.
    // The user-interface layer installs the query; without one nothing is over the interface.
    bool IsPointerOverUI(int fingerId) const;
    bool IsPositionOverUI(Vector2 position) const { return overUI_ && overUI_(position); }
    void SetOverUIQuery(OverUIQuery query) { overUI_ = std::move(query); }

    void OnFrameStage(FrameStage stage) override;

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind;
        int fingerId;
        Vector2 position;
    };
    struct Finger {
        Vector2 position;
        Vector2 previous;
        bool down = false;
        bool begunThisFrame = false;
    };

    void TakeSnapshot();

    std::vector<RawEvent> queue_;
    std::vector<KeyCode> pendingKeys_;
    std::vector<KeyCode> keysDown_;  // this frame's presses
    std::map<int, Finger> fingers_;  // fingers currently down, by id
    std::vector<Touch> touches_;
    OverUIQuery overUI_;
};

// Static view of the current scene's input, the way game code reads touches.
class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static bool IsPointerOverUI(int fingerId);
    static bool GetKeyDown(KeyCode key);  // false when no scene is current
    static InputSystem* System();         // null when no scene is current
};

}  // namespace Engine
