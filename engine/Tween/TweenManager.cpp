// The per-frame walk over the scene's tweens. The list only grows during the walk (new tweens
// are appended and wait for the next frame); dead and nested tweens leave it afterwards.
#include "engine/Tween/TweenManager.h"

#include <algorithm>

#include "engine/Core/Scene.h"
#include "engine/Tween/TweenCore.h"

namespace Engine {

TweenManager::TweenManager(Scene& scene) : SceneSystem(scene) {}

TweenManager::~TweenManager() = default;

void TweenManager::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Tweens) return;
    const FrameClock& clock = scene().Clock();
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = tweens_[i].get();  // stays valid: nothing is freed mid-walk
        if (!tween->alive || tween->nested || !tween->playing) continue;
        tween->Advance(tween->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->alive || t->nested; });
}

void TweenManager::OnGameObjectDestroyed(GameObject& object) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = tweens_[i].get();
        if (tween->alive && !tween->nested && tween->Targets(object)) tween->Kill();
    }
}

void TweenManager::Register(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

template <class Match>
int TweenManager::Stop(const Match& match, bool complete, bool killAfter) {
    int stopped = 0;
    // Fixed count: OnComplete may create tweens, which this call leaves alone.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> tween = tweens_[i];  // held while its callbacks run
        if (!tween->alive || tween->nested || !match(*tween)) continue;
        ++stopped;
        if (complete) tween->CompleteNow();
        if (killAfter) tween->Kill();
    }
    return stopped;
}

int TweenManager::Kill(TweenTarget target, bool complete) {
    if (!target.object) return 0;
    return Stop([&](const detail::TweenCore& t) { return t.target == target.object; }, complete,
                true);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return Stop([&](const detail::TweenCore& t) { return t.id == id; }, complete, true);
}

int TweenManager::KillAll(bool complete) {
    return Stop([](const detail::TweenCore&) { return true; }, complete, true);
}

int TweenManager::CompleteAll() {
    return Stop([](const detail::TweenCore& t) { return !t.complete; }, true, false);
}

bool TweenManager::IsTweening(TweenTarget target) const {
    if (!target.object) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->alive && !t->nested && t->target == target.object;
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return t->alive && !t->nested; }));
}

}  // namespace Engine
