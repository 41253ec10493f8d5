// Base of everything attached to a scene object: lifecycle hooks, enabling, step sequences.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Core/Routine.h"
#include "engine/Core/TypeName.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class CloneMap;

class Component {
public:
    Component() = default;
    // Clones start unattached.
    Component(const Component& other) : liveList_(other.liveList_), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }  // every frame, for every actor
    Scene& scene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an object active in the hierarchy (OnEnable has run, OnDisable not yet).
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }
    bool IsAttached() const { return owner_ != nullptr; }

    // Lifecycle, called by the scene in this order:
    //   Awake      once, when the object is first active in the hierarchy (even if disabled);
    //   OnEnable   each time the component becomes enabled on an active object;
    //   Start      once, in the first frame's Start pass after OnEnable, before any Update;
    //   Update     every frame while enabled and active, in creation order;
    //   LateUpdate every frame after routines and tweens;
    //   OnDisable  when disabled, deactivated, or before OnDestroy;
    //   OnDestroy  once, at the end of the frame Destroy was called in (only if Awake ran).
    // OnApplicationPause(true/false) and OnApplicationQuit reach enabled components of active
    // objects.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // The base Update and LateUpdate tell the scene that this component has no such per-frame
    // work, so it stops calling them; overrides must not call them.
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Holds the per-frame work: while held, Update and LateUpdate are not called and the
    // component costs a frame nothing; the rest of the lifecycle runs as above (Start too).
    // For components with nothing to do until a known event releases them.
    void HoldUpdates(bool held);
    bool UpdatesHeld() const { return held_; }

    // Step sequences owned by this component (see Routine.h).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // Copy for Instantiate of a live object; see UNJAM_COMPONENT.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, point references into the source hierarchy at their copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}
    virtual std::string ComponentName() const { return DemangledTypeName(typeid(*this)); }

protected:
    // For a class whose live instances (enabled on an active object) the scene keeps a list of,
    // so the camera and the renderers find theirs without a search (Scene::ForEachLive<T>).
    // Called by its constructor; a class keeps at most one such list.
    template <class T>
    void KeepLiveList() {
        liveList_ = LiveListId<T>();
    }

private:
    friend class ComponentList;
    static int NextLiveListId();
    template <class T>
    static int LiveListId() {
        static const int id = NextLiveListId();
        return id;
    }

    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's
    long long creationIndex_ = 0;     // the scene's walk lists are ordered by it
    int liveList_ = -1;               // see KeepLiveList
    // Places in the scene's walk lists (see ComponentList).
    size_t slot_ = 0;
    size_t startSlot_ = 0;
    size_t updateSlot_ = 0;
    size_t lateUpdateSlot_ = 0;
    size_t liveSlot_ = 0;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    int runningRoutines_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool held_ = false;  // see HoldUpdates
    bool destroyed_ = false;
};

// Old-to-new pointers of a cloned hierarchy.
class CloneMap {
public:
    void Add(const void* from, void* to) { map_[from] = to; }
    // The copy of p when p lies in the cloned hierarchy, else p itself.
    template <class T>
    T* Remap(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

}  // namespace Engine

// Declares the copy used by Instantiate(liveObject). Put it in every concrete component.
#define UNJAM_COMPONENT(T)                                                       \
public:                                                                          \
    std::unique_ptr<::Engine::Component> Clone() const override {                \
        if (typeid(*this) != typeid(T)) return nullptr; /* subclass forgot it */ \
        return std::make_unique<T>(*this);                                       \
    }                                                                            \
                                                                                 \
private:
