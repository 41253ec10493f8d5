// A scene object: a name, an active flag, a transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Deactivating runs OnDisable below and stops the routines hosted there.
    void SetActive(bool active);
    // Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyed() const { return destroyRequested_; }

    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Whether this object comes before other in a depth-first walk of the scene (parents
    // before children, siblings in order).
    bool ComesBefore(const GameObject& other) const;
    void SetSiblingIndex(int index);
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Descendant by relative path "A/B/C", inactive objects included.
    GameObject* Find(std::string_view path) const;

    // The component is built, attached, and woken at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    // This object and its descendants, depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->ActiveInHierarchy()) continue;
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits this object and its descendants in hierarchy order while visit returns true.
    // Inactive objects and their subtrees are skipped unless includeInactive.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (auto& child : children_) {
            if (!child->Walk(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool wasActive);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
