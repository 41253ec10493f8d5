// Component enabling and the routine helpers, which defer to the owning scene.
#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

Component::~Component() = default;

Scene& Component::scene() const {
    return owner_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !awoken_ || destroyed_ || !owner_->ActiveInHierarchy()) return;
    if (enabled && !live_) {
        scene().GoLive(*this);
    } else if (!enabled && live_) {
        scene().GoDead(*this);
    }
}

void Component::HoldUpdates(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (!live_) return;  // going live joins the lists unless held
    if (held) {
        scene().LeaveUpdateLists(*this);
    } else {
        scene().JoinUpdateLists(*this);
    }
}

int Component::NextLiveListId() {
    static int next = 0;
    return next++;
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!owner_ || destroyed_ || !owner_->ActiveInHierarchy()) {
        // Starting on an inactive object would be stopped at once anyway; say why it did nothing.
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner_ ? owner_->Name() : std::string("?")) + "' is inactive");
        return {};
    }
    return scene().Routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const Coroutine& handle) {
    if (owner_) scene().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (owner_) scene().Routines().StopAll(this);
}

}  // namespace Engine
