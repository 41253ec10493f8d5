// A named animation: its length, whether it loops, an optional procedural pose per time, and
// events that fire when playback passes their times.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

struct AnimationEvent {
    std::string name;
    float time = 0.0f;  // seconds into the clip; times past the end fire at the end
    std::function<void(GameObject& animated)> callback;
};

class AnimationClip {
public:
    using Sampler = std::function<void(GameObject& animated, float time)>;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds, bool loops = false,
                  Sampler poseAt = {});

    // Keeps the events in time order; events at the same time fire in the order added.
    AnimationClip& AddEvent(std::string eventName, float atTime,
                            std::function<void(GameObject&)> callback);
    const std::vector<AnimationEvent>& Events() const { return events_; }

    std::string name;
    float length = 0.0f;  // seconds; negative lengths are treated as 0
    bool loop = false;
    Sampler sampler;  // sets the animated object's pose for a time in [0, length]

private:
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
