// Factories for tweens and sequences, and the per-object controls game code calls:
//
//   Tweens::Move(anchor.transform(), p, 1.0f).SetEase(Ease::InOutQuad);
//   Tweens::NewSequence().Append(Tweens::Scale(t, 1.3f, 0.5f)).Join(tint).OnComplete(done);
//   Tweens::Kill(&image);  // stop running tweens on a target
//
// Every tween starts on its own at the next tween pass, eases OutQuad unless told otherwise,
// and captures its start value when its delay is over. Transform tweens run on the scene that
// owns the transform and are killed with it; the others run on the current scene.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"

namespace Engine {

class Scene;
class Transform;

class Tweens {
public:
    // ---- Transforms (the tween's target is the transform) ----
    static Tween Move(Transform& transform, const Vector3& end, float duration);  // world
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);  // uniform local scale
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    // Euler degrees, turning the shortest way; relative Euler turns add the angles as given.
    static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration);
    static Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);

    // ---- Any value through a getter and a setter (no target unless SetTarget) ----
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter,
                    const Color& end, float duration);
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    const Quaternion& end, float duration);
    // The alpha of a colour, leaving its red, green and blue as they are at each step.
    static Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter,
                      float endAlpha, float duration);

    static Sequence NewSequence();

    // ---- Controls on the current scene's tweens (see TweenManager) ----
    static int Kill(TweenTarget target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(TweenTarget target);

    // The current scene's tween player; null (with an error) when there is no scene.
    static TweenManager* Manager();
    static TweenManager& ManagerOf(Scene& scene);
};

}  // namespace Engine
