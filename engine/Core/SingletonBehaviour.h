// Base of the single-instance managers: the first to wake registers itself, later duplicates
// destroy their own object, and Instance() finds or creates one on demand.
//
// Derived classes that override Awake call SingletonBehaviour<T>::Awake() first and return when
// IsRegisteredInstance() is false (the duplicate is on its way out).
#pragma once

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/TypeName.h"

namespace Engine {

template <class T>
class SingletonBehaviour : public Component {
public:
    // The registered instance; else the live object of this class; else a new object
    // named "[@ClassName]" carrying one.
    static T* Instance() {
        if (instance_) return instance_;
        Scene* scene = Scene::Current();
        if (!scene) {
            Log::Error("No scene for " + TypeName<T>() + "::Instance");
            return nullptr;
        }
        if (T* found = scene->FindObjectOfType<T>()) {
            found->Register();
            return found;
        }
        GameObject& holder = scene->CreateGameObject("[@" + TypeName<T>() + "]");
        T& created = holder.AddComponent<T>();
        if (!instance_) created.Register();  // Awake registers; this covers overrides that don't
        return instance_;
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
        if (!gameObject().Parent()) scene().DontDestroyOnLoad(gameObject());
        listenerId_ = scene().AddSceneLoadedListener([this] { RemoveOthers(); });
    }

    void RemoveOthers() {
        for (T* other : scene().template FindObjectsOfType<T>(true)) {
            if (other != instance_) scene().Destroy(&other->gameObject());
        }
    }

    static inline T* instance_ = nullptr;
    int listenerId_ = 0;
};

}  // namespace Engine
