// Tween factories: each builds a core around a getter and a setter and hands it to a scene's
// tween player.
#include "engine/Tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Tween/RotationTween.h"
#include "engine/Tween/SequenceCore.h"
#include "engine/Tween/ValueTween.h"

namespace Engine {

namespace {

// Shared last step of the factories for single tweens. A failed check returns an empty handle, on
// which chained calls such as SetDelay do nothing, so callers need no test of their own. Start
// values are captured by the core once its delay has passed, so changes made to the object before
// then still count.
template <class Core, class End>
Tween Launch(TweenManager* manager, const void* target, const char* name,
             typename Core::Getter getter, typename Core::Setter setter, const End& end,
             float duration) {
    // Stays silent because CurrentManager has already logged the missing scene.
    if (!manager) return Tween();
    if (!getter || !setter) {
        Log::Error(std::string("Tweens::") + name + ": needs both a getter and a setter");
        return Tween();
    }
    if (std::isnan(duration) || duration < 0.0f) {
        Log::Error(std::string("Tweens::") + name + ": duration must be zero or more; using 0");
        duration = 0.0f;
    }
    auto core = std::make_shared<Core>(std::move(getter), std::move(setter), end, duration);
    core->target = target;
    // The manager becomes the lasting owner. The returned handle is weak, so without this call the
    // core would be freed on return.
    manager->Register(core);
    return Tween(std::weak_ptr<detail::TweenCore>(core));
}

// Calls that create tweens or ask for the manager pass true, as they cannot work without a scene.
// Kills and queries pass false, since no scene simply means nothing to stop or find.
TweenManager* CurrentManager(bool logMissing) {
    if (Scene* scene = Scene::Current()) return &scene->GetSystem<TweenManager>();
    if (logMissing) Log::Error("Tweens: there is no current scene to run tweens on");
    return nullptr;
}

// Uses the scene the transform's object is in, which need not be the current one, so the tween
// runs on that scene's clock. The static Kill and query calls below search only the current scene;
// for another one, go through ManagerOf.
TweenManager* ManagerFor(Transform& t) {
    return &Tweens::ManagerOf(t.gameObject().GetScene());
}

Tween AxisMove(Transform& transform, int axis, bool local, float end, float duration,
               const char* name) {
    // The lambdas hold a raw pointer, so the tween must not outlive the transform. The manager's
    // OnGameObjectDestroyed kills the tweens working on a dying object.
    Transform* t = &transform;
    auto get = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
    auto set = [t, axis, local](float v) {
        // Reads the whole position anew for each write and replaces one component, so tweens on
        // other axes can run at the same time. At (1, 5, 0), an x value of 3 writes (3, 5, 0).
        Vector3 p = local ? t->LocalPosition() : t->Position();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return Launch<detail::ValueTween<float>>(ManagerFor(transform), t, name, get, set, end,
                                             duration);
}

// End is either Euler angles or a quaternion and goes unconverted to RotationTween; reading and
// writing use quaternions in both cases.
template <class End>
Tween TurnTween(Transform& transform, bool local, const End& end, float duration,
                const char* name) {
    Transform* t = &transform;
    auto get = [t, local] { return local ? t->LocalRotation() : t->Rotation(); };
    auto set = [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    return Launch<detail::RotationTween>(ManagerFor(transform), t, name, get, set, end, duration);
}

}  // namespace

TweenManager* Tweens::Manager() {
    return CurrentManager(true);
}

TweenManager& Tweens::ManagerOf(Scene& scene) {
    return scene.GetSystem<TweenManager>();
}

Tween Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Launch<detail::ValueTween<Vector3>>(
        ManagerFor(transform), t, "Move", [t] { return t->Position(); },
        [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    return AxisMove(transform, 0, false, end, duration, "MoveX");
}
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    return AxisMove(transform, 1, false, end, duration, "MoveY");
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    return AxisMove(transform, 2, false, end, duration, "MoveZ");
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Launch<detail::ValueTween<Vector3>>(
        ManagerFor(transform), t, "LocalMove", [t] { return t->LocalPosition(); },
        [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return AxisMove(transform, 0, true, end, duration, "LocalMoveX");
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return AxisMove(transform, 1, true, end, duration, "LocalMoveY");
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return AxisMove(transform, 2, true, end, duration, "LocalMoveZ");
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // The axes share an end but keep their own starts: (1, 2, 4) scaled to 2 grows in x, holds in
    // y and shrinks in z.
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Launch<detail::ValueTween<Vector3>>(
        ManagerFor(transform), t, "Scale", [t] { return t->LocalScale(); },
        [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& endEuler, float duration) {
    return TurnTween(transform, false, endEuler, duration, "Rotate");
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& endEuler, float duration) {
    return TurnTween(transform, true, endEuler, duration, "LocalRotate");
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& end, float duration) {
    return TurnTween(transform, true, end, duration, "LocalRotate");
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    // With a null target, Kill and IsTweening by target cannot find this tween until SetTarget
    // names one. Whatever the getter and setter capture must outlive the tween, or the caller has
    // to kill it in time. There is no transform to take a scene from, so the current one is used.
    return Launch<detail::ValueTween<float>>(CurrentManager(true), nullptr, "To", std::move(getter),
                                             std::move(setter), end, duration);
}

Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int end,
                 float duration) {
    return Launch<detail::ValueTween<int>>(CurrentManager(true), nullptr, "To", std::move(getter),
                                           std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 const Vector3& end, float duration) {
    return Launch<detail::ValueTween<Vector3>>(CurrentManager(true), nullptr, "To",
                                               std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                 float duration) {
    return Launch<detail::ValueTween<Color>>(CurrentManager(true), nullptr, "To", std::move(getter),
                                             std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                 const Quaternion& end, float duration) {
    return Launch<detail::RotationTween>(CurrentManager(true), nullptr, "To", std::move(getter),
                                         std::move(setter), end, duration);
}

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                   float duration) {
    // Checked before wrapping, because the lambdas below are never empty: Launch's own test would
    // pass, and an empty function would throw only when first called.
    if (!getter || !setter) {
        Log::Error("Tweens::Fade: needs both a getter and a setter");
        return Tween();
    }
    auto get = [getter] { return getter().a; };
    // Fetches the colour again for each write and replaces only alpha, so if other code turns it
    // red during the fade, the red stays.
    auto set = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
    return Launch<detail::ValueTween<float>>(CurrentManager(true), nullptr, "Fade", get, set,
                                             endAlpha, duration);
}

Sequence Tweens::NewSequence() {
    TweenManager* manager = CurrentManager(true);
    if (!manager) return Sequence();
    // Built without Launch, as there is no getter, setter or duration to check. Tweens later
    // placed in the sequence are already in a manager's list, which skips them once they are
    // nested and drops them after its walk.
    auto core = std::make_shared<detail::SequenceCore>();
    manager->Register(core);
    return Sequence(std::weak_ptr<detail::TweenCore>(core));
}

int Tweens::Kill(TweenTarget target, bool complete) {
    TweenManager* m = CurrentManager(false);
    // Matching compares pointers, so tweens made from a Transform are found by passing that same
    // Transform.
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillById(std::string_view id, bool complete) {
    TweenManager* m = CurrentManager(false);
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = CurrentManager(false);
    return m ? m->KillAll(complete) : 0;
}

int Tweens::CompleteAll() {
    TweenManager* m = CurrentManager(false);
    // Tweens that are already complete are neither run again nor counted.
    return m ? m->CompleteAll() : 0;
}

bool Tweens::IsTweening(TweenTarget target) {
    TweenManager* m = CurrentManager(false);
    return m && m->IsTweening(target);
}

}  // namespace Engine
