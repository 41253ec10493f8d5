// The scene's tween player: advances every running tween once a frame, after the routines and
// before LateUpdate, and kills the tweens of objects as they are destroyed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/SceneSystem.h"
#include "engine/Tween/TweenTarget.h"

namespace Engine {

namespace detail {
class TweenCore;
}

class TweenManager : public SceneSystem {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    // Tweens move by the scene's scaled frame time (still at time scale 0) unless they asked
    // for unscaled time. Tweens created during this pass start moving next frame.
    void OnFrameStage(FrameStage stage) override;
    // Tweens working on the dying object, its transform or a component die without
    // completing; a sequence dies when any tween inside it works on the object.
    void OnGameObjectDestroyed(GameObject& object) override;

    // Takes a new tween into the frame loop; the Tweens factories call this.
    void Register(std::shared_ptr<detail::TweenCore> tween);

    // Each returns how many tweens it stopped. With complete, tweens jump to their end values
    // and run OnComplete before dying. Tweens inside sequences are left to their sequence.
    int Kill(TweenTarget target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    // Every running tween jumps to its end (those without auto-kill stay, paused at the end).
    int CompleteAll();

    // A live tween (playing or paused) works on target.
    bool IsTweening(TweenTarget target) const;
    // Live tweens run by the manager itself, sequences counted once.
    int ActiveCount() const;

private:
    template <class Match>
    int Stop(const Match& match, bool complete, bool killAfter);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // creation order
};

}  // namespace Engine
