// The live world: root objects, components in creation order, the clock, step sequences, the
// engine systems, and the frame loop that drives them all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/ComponentList.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/SceneSystem.h"
#include "engine/Core/Time.h"

namespace Engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code reaches through Time, singletons and Instantiate. The latest
    // scene built becomes current; destroying it clears the pointer.
    static Scene* Current();
    void MakeCurrent();

    // ---- Objects ----
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Queue the object (and its subtree) or a single component for the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Copy a live object with its components and children under parent (or at the root).
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Create an object and let build fill it; Awake and OnEnable run once it is complete, so
    // build can set template values before the components wake.
    GameObject& Build(std::string name, GameObject* parent,
                      const std::function<void(GameObject&)>& build);
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Active object by path from a root, "A/B/C".
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : roots_) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        }
        return out;
    }

    // Replace every object not kept by DontDestroyOnLoad with what build creates. Applied at
    // the end of the frame (with the destroys); then the scene-loaded listeners run.
    void LoadScene(std::string name, std::function<void(Scene&)> build);
    const std::string& SceneName() const { return sceneName_; }
    int AddSceneLoadedListener(std::function<void()> listener);
    void RemoveSceneLoadedListener(int id);

    // ---- Time and routines ----
    FrameClock& Clock() { return clock_; }
    const FrameClock& Clock() const { return clock_; }
    RoutineScheduler& Routines() { return *routines_; }

    // ---- Systems ----
    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // ---- Frame loop ----
    // One frame of unscaledSeconds:
    //   events → input → Start, Update → routines (next frame, time, predicates) → tweens →
    //   LateUpdate → render → routines (end of frame) → destroys and scene loads.
    void Step(float unscaledSeconds);
    // App notifications, delivered to every enabled component of an active object, in
    // creation order.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    bool IsPaused() const { return paused_; }

    size_t LiveComponentCount() const;
    // Components the next frame's Update pass visits: enabled ones of active objects that
    // have an Update.
    size_t UpdatingComponentCount() const { return updaters_.Count(); }

    // Visits the live components of T (enabled on an active object) in creation order; T keeps
    // the list (Component::KeepLiveList<T>).
    template <class T, class F>
    void ForEachLive(F&& visit) const {
        ComponentList* list = LiveList(Component::LiveListId<T>());
        if (!list) return;
        list->Walk(nextCreationIndex_, [&](Component& c) { visit(static_cast<T&>(c)); });
    }
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> out;
        ForEachLive<T>([&](T& t) { out.push_back(&t); });
        return out;
    }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Wake(GameObject& root);  // Awake/OnEnable for newly active parts
    void WakeComponent(Component& component);
    // The component starts or stops being live: the walk lists follow, then OnEnable or
    // OnDisable runs.
    void GoLive(Component& component);
    void GoDead(Component& component);
    void LeaveWalkLists(Component& component);
    // The update and late-update lists of the passes the component has (see HoldUpdates).
    void JoinUpdateLists(Component& component);
    void LeaveUpdateLists(Component& component);
    ComponentList* LiveList(int id) const;
    void Sleep(GameObject& root, bool destroying);  // OnDisable and routine stops
    void RunStage(FrameStage stage);
    void FlushDestroys();
    void Unregister(Component& component);
    void CompactLists();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CloneInto(const GameObject& from, GameObject& to, CloneMap& map);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    FrameClock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Creation order, all of them; then the live ones still to Start, and the live ones with
    // per-frame work, so a frame costs what is alive, not what was ever built.
    ComponentList components_{&Component::slot_};
    ComponentList unstarted_{&Component::startSlot_};
    ComponentList updaters_{&Component::updateSlot_};
    ComponentList lateUpdaters_{&Component::lateUpdateSlot_};
    // Live components of the classes that keep a list, by Component::LiveListId.
    mutable std::vector<std::unique_ptr<ComponentList>> liveLists_;
    long long nextCreationIndex_ = 0;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    std::string sceneName_;
    std::function<void(Scene&)> pendingLoad_;
    std::string pendingLoadName_;
    std::vector<std::pair<int, std::function<void()>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    int lifecycleHold_ = 0;  // >0 while Instantiate builds: wake-ups wait for the whole copy
    bool paused_ = false;
    bool inDestroy_ = false;
};

}  // namespace Engine
