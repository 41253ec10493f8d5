// Base of the single-instance managers: the first to wake registers itself, later duplicates
// destroy their own object, and Instance() finds the one that exists. Managers are made where a
// session is put together (the start-up service, the session classes); Instance() never makes
// one, and reports a manager asked for before it was made.
//
// Derived classes that override Awake call SingletonBehaviour<T>::Awake() first and return when
// IsRegisteredInstance() is false (the duplicate is on its way out).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/TypeName.h"

namespace Engine {

template <class T>
class SingletonBehaviour : public Component {
public:
    SingletonBehaviour() { Everyone().push_back(this); }
    SingletonBehaviour(const SingletonBehaviour& other) : Component(other) {
        Everyone().push_back(this);
    }
    ~SingletonBehaviour() override { std::erase(Everyone(), this); }

    // The registered instance; else the first object of this class on an active object of the
    // current scene (in hierarchy order); else null, reported once until one exists.
    static T* Instance() {
        if (instance_) return instance_;
        if (Scene* scene = Scene::Current()) {
            if (T* found = FirstIn(*scene)) {
                found->Register();
                return found;
            }
        }
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Log::Error(TypeName<T>() + "::Instance: none was made for this session");
        }
        return nullptr;
    }
    // A new object named "[@ClassName]" carrying one, registered; the one that exists when there
    // is one. For the places that put a session together.
    static T& Create(Scene& scene) {
        if (instance_) return *instance_;
        if (T* found = FirstIn(scene)) {
            found->Register();
            return *found;
        }
        GameObject& holder = scene.CreateGameObject("[@" + TypeName<T>() + "]");
        T& created = holder.AddComponent<T>();
        if (!instance_) created.Register();  // Awake registers; this covers overrides that don't
        return *instance_;
    }
    static bool HasInstance() { return instance_ != nullptr; }

    bool IsRegisteredInstance() const { return instance_ == this; }

    void Awake() override {
        if (instance_ && instance_ != this) {
            scene().Destroy(&gameObject());  // a duplicate: the first one stays
            return;
        }
        Register();
    }

    void OnDestroy() override {
        if (instance_ != this) return;
        instance_ = nullptr;
        scene().RemoveSceneLoadedListener(listenerId_);
    }

private:
    void Register() {
        if (instance_ == this) return;
        instance_ = static_cast<T*>(this);
        reportedMissing_ = false;
        if (!gameObject().Parent()) scene().DontDestroyOnLoad(gameObject());
        listenerId_ = scene().AddSceneLoadedListener([this] { RemoveOthers(); });
    }

    void RemoveOthers() {
        std::vector<SingletonBehaviour*> others;
        for (SingletonBehaviour* other : Everyone()) {
            if (other != instance_ && other->IsAttached() && !other->IsDestroyed() &&
                &other->scene() == &scene()) {
                others.push_back(other);
            }
        }
        for (SingletonBehaviour* other : others)
            scene().Destroy(&other->gameObject());
    }

    // Every object of this class, attached or not: a handful, so looking one up costs nothing
    // next to a search of the scene.
    static std::vector<SingletonBehaviour*>& Everyone() {
        static std::vector<SingletonBehaviour*> everyone;
        return everyone;
    }
    static T* FirstIn(const Scene& scene) {
        SingletonBehaviour* first = nullptr;
        for (SingletonBehaviour* s : Everyone()) {
            if (!s->IsAttached() || s->IsDestroyed() || &s->scene() != &scene) continue;
            if (!s->gameObject().ActiveInHierarchy()) continue;
            if (!first || s->gameObject().ComesBefore(first->gameObject())) first = s;
        }
        return static_cast<T*>(first);
    }

    static inline T* instance_ = nullptr;
    static inline bool reportedMissing_ = false;
    int listenerId_ = 0;
};

}  // namespace Engine
