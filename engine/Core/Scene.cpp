// The frame loop and the object lifecycle. Creations take effect at once; destroys and scene
// loads wait for the end of the frame so no list is changed while it is walked.
#include "engine/Core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Core/Log.h"

namespace Engine {

namespace {
// Runs the frame in Step: events and input, pending Start calls, Update, routines, tweens,
// LateUpdate, render, end-of-frame routines, then queued destroys and loads. Objects are owned by
// their parent or by roots_, and components join and leave the walk lists as they go live or dead.
// Wake calls Awake and then GoLive, Start follows in a pass of Step, and DestroyNow undoes this
// through Sleep or GoDead. Build and Instantiate raise lifecycleHold_ so that their objects wake
// only once complete.
Scene* g_current = nullptr;
}  // namespace

Scene::Scene() : routines_(std::make_unique<RoutineScheduler>(clock_)) {
    MakeCurrent();
}

Scene::~Scene() {
    // Makes both Destroy calls return at once, since no later flush would empty their queues.
    inDestroy_ = true;
    while (!roots_.empty())
        DestroyNow(*roots_.back());
    // The scheduler and systems must outlive the objects: Sleep calls StopAll on the one, and
    // DestroyNow reports each object to the others.
    routines_.reset();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}
void Scene::MakeCurrent() {
    g_current = this;
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return ref;
}

GameObject& Scene::Build(std::string name, GameObject* parent,
                         const std::function<void(GameObject&)>& build) {
    ++lifecycleHold_;
    GameObject& object = CreateGameObject(std::move(name), parent);
    try {
        if (build) build(object);
    } catch (...) {
        // Without this a throwing build would leave the count above zero, and no later Build or
        // Instantiate would wake its object.
        --lifecycleHold_;
        throw;
    }
    if (--lifecycleHold_ == 0 && object.ActiveInHierarchy()) Wake(object);
    return object;
}

void Scene::Register(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    components_.Add(component);
}

void Scene::Unregister(Component& component) {
    components_.Remove(component);
    if (component.live_) LeaveWalkLists(component);  // else they were left when it went dead
}

void Scene::LeaveWalkLists(Component& c) {
    // Only the lists the component can be in: each search is a walk down a long list.
    if (!c.started_) unstarted_.Remove(c);
    // These tests mirror GoLive's, so a flag that changes while the component is live needs its
    // list updated with it.
    if (!c.held_) LeaveUpdateLists(c);
    if (ComponentList* list = LiveList(c.liveList_)) list->Remove(c);
}

void Scene::JoinUpdateLists(Component& c) {
    if (!c.noUpdate_) updaters_.Add(c);
    if (!c.noLateUpdate_) lateUpdaters_.Add(c);
}

void Scene::LeaveUpdateLists(Component& c) {
    if (!c.noUpdate_) updaters_.Remove(c);
    if (!c.noLateUpdate_) lateUpdaters_.Remove(c);
}

void Scene::CompactLists() {
    components_.Compact();
    unstarted_.Compact();
    updaters_.Compact();
    lateUpdaters_.Compact();
    for (auto& list : liveLists_) {
        if (list) list->Compact();
    }
}

ComponentList* Scene::LiveList(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= liveLists_.size()) return nullptr;
    return liveLists_[static_cast<size_t>(id)].get();
}

void Scene::GoLive(Component& c) {
    c.live_ = true;
    if (!c.started_) unstarted_.Add(c);
    if (!c.held_) JoinUpdateLists(c);
    if (c.liveList_ >= 0) {
        auto id = static_cast<size_t>(c.liveList_);
        // With id 3 and one list so far, the size becomes 4 and slots 1 and 2 stay null, hence the
        // null checks elsewhere.
        if (id >= liveLists_.size()) liveLists_.resize(id + 1);
        if (!liveLists_[id])
            liveLists_[id] = std::make_unique<ComponentList>(&Component::liveSlot_);
        liveLists_[id]->Add(c);
    }
    c.OnEnable();
}

void Scene::GoDead(Component& c) {
    // Dropped before OnDisable, so callers that test live_ cannot enter GoDead a second time from
    // inside it.
    c.live_ = false;
    LeaveWalkLists(c);
    c.OnDisable();
}

void Scene::WakeComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && c.owner_->ActiveInHierarchy()) GoLive(c);
}

void Scene::Wake(GameObject& root) {
    // Index loops: wake-up code may add components and children as we go.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        // An Awake or OnEnable may switch the object off midway; the remaining components then
        // wait for a later Wake.
        if (!root.ActiveInHierarchy()) return;
        WakeComponent(*root.components_[i]);
    }
    for (size_t i = 0; i < root.children_.size(); ++i) {
        GameObject& child = *root.children_[i];
        if (child.activeSelf_ && root.ActiveInHierarchy()) Wake(child);
    }
}

void Scene::Sleep(GameObject& root, bool destroying) {
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (c.live_) GoDead(c);
        // Outside the live_ test, so routines of a disabled component stop too.
        routines_->StopAll(&c);
    }
    for (size_t i = 0; i < root.children_.size(); ++i) {
        GameObject& child = *root.children_[i];
        // Children that were already inactive had their OnDisable earlier.
        if (destroying || child.activeSelf_) Sleep(child, destroying);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_ || inDestroy_) return;
    object->destroyRequested_ = true;
    pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_ || inDestroy_) return;
    // destroyed_ is not set until DestroyNow, so waiting duplicates are found by search. A second
    // entry would be read after the component was freed.
    if (std::find(pendingComponents_.begin(), pendingComponents_.end(), component) ==
        pendingComponents_.end()) {
        pendingComponents_.push_back(component);
    }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.name_ + "'");
        return;
    }
    object.dontDestroyOnLoad_ = true;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    // For "Ui/Menu/Title" head is "Ui" and the root searches "Menu/Title"; without a slash head is
    // the whole path.
    std::string_view head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name_ != head || !root->ActiveInHierarchy()) continue;
        if (slash == std::string_view::npos) return root.get();
        GameObject* found = root->Find(path.substr(slash + 1));
        // A miss moves on to the next root, as several may share a name.
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

// ---- Instantiate ------------------------------------------------------------------------------

void Scene::CloneInto(const GameObject& from, GameObject& to, CloneMap& map) {
    map.Add(&from, &to);
    map.Add(&from.transform_, &to.transform_);
    to.activeSelf_ = from.activeSelf_;
    to.transform_.CopyLocalFrom(from.transform_);
    for (auto& c : from.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Error("Instantiate: component " + c->ComponentName() + " of '" + from.name_ +
                       "' cannot be copied (missing UNJAM_COMPONENT)");
            continue;
        }
        map.Add(c.get(), copy.get());
        to.Attach(std::move(copy));
    }
    for (auto& child : from.children_) {
        GameObject& childCopy = CreateGameObject(child->name_, &to);
        CloneInto(*child, childCopy, map);
    }
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    ++lifecycleHold_;
    GameObject& copy = CreateGameObject(original.name_ + "(Clone)", parent);
    CloneMap map;
    CloneInto(original, copy, map);
    // Remapping waits for the whole tree, because a reference may point to a child copied after
    // its holder. Waking comes later still, so Awake sees the remapped references.
    copy.Walk(true, [&](const GameObject& g) {
        for (auto& c : g.components_)
            c->RemapReferences(map);
        return true;
    });
    if (--lifecycleHold_ == 0 && copy.ActiveInHierarchy()) Wake(copy);
    return copy;
}

// ---- Scene loading ----------------------------------------------------------------------------

void Scene::LoadScene(std::string name, std::function<void(Scene&)> build) {
    pendingLoadName_ = std::move(name);
    // A non-empty pendingLoad_ is what marks a load as waiting, so an empty build becomes a
    // function that does nothing. A second call before the flush replaces the first.
    pendingLoad_ = build ? std::move(build) : [](Scene&) {};
}

int Scene::AddSceneLoadedListener(std::function<void()> listener) {
    sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Scene::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners_, [id](auto& l) { return l.first == id; });
}

// ---- Destroying -------------------------------------------------------------------------------

void Scene::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) GoDead(c);
    routines_->StopAll(&c);
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    // Has to precede the erase, or the lists would keep a component that no longer exists.
    Unregister(c);
    GameObject& owner = *c.owner_;
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) owner.components_.erase(it);  // frees c
}

void Scene::DestroyNow(GameObject& object) {
    // The tree is flagged before Sleep and OnDestroy run, so Destroy calls they make on its
    // objects are ignored, not queued for objects about to be freed.
    object.Walk(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).destroyRequested_ = true;
        for (auto& s : systems_)
            s->OnGameObjectDestroyed(const_cast<GameObject&>(g));
        return true;
    });
    Sleep(object, true);
    // OnDisable has run across the tree before the first OnDestroy, and nothing in the tree is
    // freed until this walk ends.
    object.Walk(true, [&](const GameObject& g) {
        for (auto& c : g.components_) {
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            Unregister(*c);
        }
        return true;
    });
    std::unique_ptr<GameObject> owned =
        object.parent_ ? object.parent_->DetachChild(&object) : TakeRoot(&object);
    owned.reset();
}

void Scene::FlushDestroys() {
    // OnDestroy may queue more destroys; keep going until the queues are empty.
    while (!pendingObjects_.empty() || !pendingComponents_.empty() || pendingLoad_) {
        if (pendingLoad_) {
            for (auto& root : roots_) {
                if (!root->dontDestroyOnLoad_) Destroy(root.get());
            }
        }
        // Callbacks below may append to the member queues, so this round works on its own copies.
        auto objects = std::move(pendingObjects_);
        auto components = std::move(pendingComponents_);
        pendingObjects_.clear();
        pendingComponents_.clear();
        std::unordered_set<GameObject*> dying(objects.begin(), objects.end());
        auto coveredByAncestor = [&](GameObject* g) {
            for (GameObject* p = g->parent_; p; p = p->parent_) {
                if (dying.count(p)) return true;
            }
            return false;
        };
        auto inDyingTree = [&](GameObject* g) { return dying.count(g) || coveredByAncestor(g); };
        // Components inside a dying tree are left to their object's DestroyNow.
        for (Component* c : components) {
            if (!inDyingTree(c->owner_)) DestroyNow(*c);
        }
        // If a parent and its child are both queued, only the parent is a top, since destroying it
        // frees the child. The list is finished before any object goes, because the test follows
        // parent_ pointers.
        std::vector<GameObject*> tops;
        for (GameObject* g : objects) {
            if (!coveredByAncestor(g)) tops.push_back(g);
        }
        for (GameObject* g : tops)
            DestroyNow(*g);

        // Objects queued by OnDestroy delay the build: if destroying A queues a kept root B, round
        // two destroys B and then builds.
        if (pendingLoad_ && pendingObjects_.empty()) {
            // Emptied before the call, so build may itself request a load, which the next round
            // handles.
            auto build = std::move(pendingLoad_);
            pendingLoad_ = nullptr;
            sceneName_ = pendingLoadName_;
            build(*this);
            auto listeners = sceneLoadedListeners_;  // a listener may remove itself
            for (auto& [id, listener] : listeners)
                listener();
        }
    }
    CompactLists();
}

// ---- Frame loop -------------------------------------------------------------------------------

void Scene::RunStage(FrameStage stage) {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnFrameStage(stage);
}

void Scene::Step(float unscaledSeconds) {
    MakeCurrent();
    clock_.Advance(unscaledSeconds);
    RunStage(FrameStage::Events);
    RunStage(FrameStage::Input);

    // Components created during a pass join from the next frame.
    unstarted_.Walk(nextCreationIndex_, [this](Component& c) {
        if (c.live_ && !c.started_) {
            // Set before Start, so a component that goes dead inside it does not leave unstarted_
            // twice.
            c.started_ = true;
            unstarted_.Remove(c);
            c.Start();
        }
    });
    updaters_.Walk(nextCreationIndex_, [this](Component& c) {
        // A component that went live after the Start pass may be listed but not started; it waits
        // for the next frame.
        if (!c.live_ || !c.started_) return;
        c.Update();
        // Done even if the component went dead in Update: with noUpdate_ set, LeaveUpdateLists
        // passes over this list.
        if (c.noUpdate_) updaters_.Remove(c);
    });
    routines_->ResumeFrameWaits();
    RunStage(FrameStage::Tweens);
    // Runs after routines and tweens, so LateUpdate sees this frame's results from both.
    lateUpdaters_.Walk(nextCreationIndex_, [this](Component& c) {
        if (!c.live_ || !c.started_) return;
        c.LateUpdate();
        if (c.noLateUpdate_) lateUpdaters_.Remove(c);
    });
    RunStage(FrameStage::Render);
    routines_->ResumeEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    FlushDestroys();
}

void Scene::NotifyApplicationPause(bool paused) {
    paused_ = paused;
    components_.Walk(nextCreationIndex_, [paused](Component& c) {
        // Does not ask for started_, so a component can hear of a pause before its Start.
        if (c.live_) c.OnApplicationPause(paused);
    });
}

void Scene::NotifyApplicationQuit() {
    components_.Walk(nextCreationIndex_, [](Component& c) {
        if (c.live_) c.OnApplicationQuit();
    });
}

size_t Scene::LiveComponentCount() const {
    // components_ is left only through Unregister, so disabled components are in it too.
    return components_.Count();
}

}  // namespace Engine
