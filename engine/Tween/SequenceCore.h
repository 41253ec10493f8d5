// A timeline of tweens and callbacks placed at set times, played as one tween.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween/TweenCore.h"

namespace Engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Layout; each refuses (with a logged error) once the sequence has started or was itself
    // placed in another sequence, since its duration is then fixed.
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double atTime, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) {
        InsertCallback(duration, std::move(callback));
    }

    bool Targets(const GameObject& object) const override;

protected:
    void Render(double loopTime, int loopIndex) override;
    void RewindToStart() override;
    void OnLoopRestart() override { RewindToStart(); }
    void OnKilled() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or else
        std::function<void()> callback;
    };

    bool CanEdit(const char* operation) const;
    void Place(double atTime, Item item);
    // Walks from lastTime_ to t; forward renders items in start order, backward in reverse,
    // so of two tweens on one value the one nearest t is applied last.
    bool Forward(double t, unsigned stamp);
    bool Backward(double t, bool runCallbacks, unsigned stamp);

    std::vector<Item> items_;       // sorted by start time, ties in the order added
    double lastAppendStart_ = 0.0;  // where Join places its tween
    double lastTime_ = -1.0;        // timeline position last shown; negative before a round
};

}  // namespace Engine::detail
