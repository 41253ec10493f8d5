// Hierarchy edits and activation; the scene runs the lifecycle calls they cause.
#include "engine/Core/GameObject.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

// Maintains a tree in which a parent owns its children through unique_ptr, the scene owns the
// roots, and parent_ is a plain pointer back. SetActive and SetParent note whether the object was
// active in the hierarchy, make their change, then pass the old answer to PropagateActivation,
// which wakes or puts to sleep only on a real flip. SetParent moves ownership between the lists
// through DetachChild or the scene's TakeRoot.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then own components, so no component outlives what it may point at above.
    children_.clear();
    // Runs while transform_ is still alive, because members are destroyed only after this body.
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!g->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both answers are false, so
    // neither Wake nor Sleep is called.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
    bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive) scene_->Wake(*this);
    if (wasActive && !nowActive) scene_->Sleep(*this, false);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// Compares the paths from the root. For root/A/B and root/A/C/D the first difference is at k = 2,
// so the sibling order of B and C decides.
bool GameObject::ComesBefore(const GameObject& other) const {
    if (this == &other) return false;
    auto chain = [](const GameObject* g) {
        std::vector<const GameObject*> out;  // root first
        for (; g; g = g->parent_)
            out.push_back(g);
        std::reverse(out.begin(), out.end());
        return out;
    };
    std::vector<const GameObject*> a = chain(this), b = chain(&other);
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        ++k;
    if (k == a.size()) return true;  // an ancestor of other
    if (k == b.size()) return false;
    return a[k]->GetSiblingIndex() < b[k]->GetSiblingIndex();  // siblings, or two roots
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index counts positions after the removal: moving a to 2 in a, b, c, d gives b, c, a, d.
    // The list holds at least this object, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

// Ownership passes to the caller; dropping the result destroys the child and its subtree.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Also catches parent == this. A cycle would make the loops that climb parent_ endless.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    }
    // World values are read before relinking, because afterwards they would be worked out under
    // the new parent.
    Vector3 worldPos = transform_.Position();
    Quaternion worldRot = transform_.Rotation();
    Vector3 worldScale = transform_.LossyScale();
    bool wasActive = ActiveInHierarchy();

    std::unique_ptr<GameObject> owned =
        parent_ ? parent_->DetachChild(this) : scene_->TakeRoot(this);
    if (!owned) return;
    if (parent) {
        // Only this branch sets parent_; for a move to the root, DetachChild has already cleared
        // it.
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene_->roots_.push_back(std::move(owned));
    }
    transform_.MarkWorldDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 gets 0 instead of a division by zero.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x),
                                  div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Comes last, so components woken by the move find the object already linked and placed.
    PropagateActivation(wasActive);
}

// Takes the first child matching each part and never backtracks: if two children are named A and
// only the second has a B, "A/B" gives null. An empty path gives null too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : current->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.transform_ = &transform_;
    components_.push_back(std::move(component));
    scene_->Register(c);
    // Owner and transform are set by now, so a component woken here can use both. While
    // lifecycleHold_ is not 0, it is registered but not woken here.
    if (scene_->lifecycleHold_ == 0 && ActiveInHierarchy()) scene_->WakeComponent(c);
}

}  // namespace Engine
