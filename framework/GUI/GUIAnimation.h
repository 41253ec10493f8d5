// An element animation placed on any element of a view: moves, turns, zooms, blinks an element
// or counts a number up in a text along a curve, once, several times or endlessly.
#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Tween/AnimationCurve.h"
#include "framework/GUI/GUIActionList.h"
#include "framework/GUI/GUITypes.h"

namespace Engine {
class Text;
}

namespace Corvane::GUI {

enum class GUIAnimType : int {
    None = 0,
    MoveHorizontal = 1,
    MoveVertical = 2,
    MoveToWorldPos = 3,
    MoveToLocalPos = 4,
    RotateX = 5,
    RotateY = 6,
    RotateZ = 7,
    Zoom = 8,
    Blink = 9,
    Gradient = 10,
    ScrollInt = 11,
    ScrollFloat = 12,
};

enum class GUIAnimPlayType : int { Once = 0, Several = 1, Loop = 2 };

class GUIAnimation : public Engine::Component {
    UNJAM_COMPONENT(GUIAnimation)
public:
    GUIAnimation() = default;
    // A copy takes the settings only: it starts idle, and the listeners of the original (which
    // hold the original's owners) stay behind.
    GUIAnimation(const GUIAnimation& other);

    // ---- Template settings ----
    bool autoPlay = false;  // played when the GUI starts showing, forced to its end on hide
    GUIAnimType animType = GUIAnimType::None;
    float moveDistance = 0.0f;    // MoveHorizontal / MoveVertical, parent units
    Engine::Vector3 moveTo;       // MoveToWorldPos (world point) / MoveToLocalPos (local point)
    float rotAngle = 0.0f;        // degrees
    float zoomScale = 1.0f;       // Zoom: scale = start scale x zoomScale x (1 + curve)
    float showingPercent = 0.5f;  // Blink: visible share of each play
    int fromInt = 0;
    int toInt = 0;
    float fromFloat = 0.0f;
    float toFloat = 0.0f;
    Engine::Text* textBox = nullptr;  // ScrollInt / ScrollFloat
    Engine::AnimationCurve animCurve;
    GUIAnimPlayType playType = GUIAnimPlayType::Once;
    int loopCount = 1;  // plays for Several
    bool isReverseAnim = false;
    bool isResetPos = true;        // back to the start state when the last play ends
    bool isPlayCoroutine = false;  // step mode (every 0.02 s) instead of every frame

    // Run when each play begins and ends.
    GUIActionList AnimationBeginEvent;
    GUIActionList AnimationEndEvent;

    // Starts a play. parameter: up to three booleans, in order isReverseAnim, isResetPos,
    // isPlayCoroutine; missing or non-boolean entries keep the template values. A play that is
    // still running is forced to its end first, so the start state is never taken mid-move.
    void PlayGUIAnimation(const GUIParams& parameter = {});
    // Sets the kind and its target first: moveTo for the move-to kinds, dest.x / dest.y as the
    // distance of the horizontal / vertical moves, the axis's component of dest as the angle of
    // a turn, dest.x as the zoom scale.
    void PlayGUIAnimation(GUIAnimType type, const Engine::Vector3& dest,
                          const GUIParams& parameter = {});
    // Jumps to the end of the running play and finishes; nothing when idle.
    void ForceEndAnim();
    // Takes the element's current local position, rotation and scale as the start state.
    void InitPos();

    bool IsPlaying() const { return running_; }
    int PlaysLeft() const { return playCount_; }
    const Engine::Vector3& OriginalPosition() const { return oPosition_; }
    const Engine::Vector3& OriginalEulerAngles() const { return oEulerAngles_; }
    const Engine::Vector3& OriginalScale() const { return oScale_; }

    void RemapReferences(const Engine::CloneMap& map) override;
    // Per-frame mode runs after the other per-frame work.
    void LateUpdate() override;

private:
    bool CanPlay() const;
    Engine::Vector3 Offset() const;
    float PlayLength() const;
    double Now() const;
    // Sets the animated property for curve value `value`.
    void PoseAt(float value);
    // Poses the element t seconds into a play of length T.
    void Apply(float t, float T);
    void ApplyEnd(float T);
    // One update of the running plays; false once they are over or another play took over.
    bool Tick(long long generation);
    void Finish();
    void SetCount(double value);
    void SetText(const std::string& text);
    Engine::Routine IPlayStep(long long generation);

    // Start state; the rotation is kept exactly as well, so a reset restores it bit for bit.
    Engine::Vector3 oPosition_;
    Engine::Vector3 oEulerAngles_;
    Engine::Quaternion oRotation_ = Engine::Quaternion::Identity();
    Engine::Vector3 oScale_ = Engine::Vector3::One();
    Engine::Vector3 offset_;  // of the move or turn, fixed when play starts
    int playCount_ = 0;       // plays left (never used up for Loop)
    bool running_ = false;
    bool stepMode_ = false;  // mode of the running plays
    float blinkScale_ = 1.0f;
    double auStartTime_ = 0.0;  // start of the current play
    float auCurveTime_ = 0.0f;  // its length
    long long generation_ = 0;  // bumped by every start and end, so stale updates stop
    Engine::Coroutine animCoroutine_;
};

}  // namespace Corvane::GUI
