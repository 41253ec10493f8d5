// Building clips: events kept sorted by time so playback walks them in order.
#include "engine/Visual/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Core/Log.h"

namespace Engine {

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool loops, Sampler poseAt)
    : name(std::move(clipName)), length(lengthSeconds), loop(loops), sampler(std::move(poseAt)) {}

AnimationClip& AnimationClip::AddEvent(std::string eventName, float atTime,
                                       std::function<void(GameObject&)> callback) {
    // A NaN time compares false with everything, which would break the sorted order the search
    // relies on and stall playback at that event.
    if (std::isnan(atTime)) {
        Log::Error("AnimationClip '" + name + "': event '" + eventName +
                   "' has no valid time; it fires at the start");
        atTime = 0.0f;
    }
    // Finds the first event strictly later than the new one: adding 1.0 to 0.5, 1.0, 2.0 inserts
    // before 2.0, behind the existing 1.0.
    auto at = std::upper_bound(events_.begin(), events_.end(), atTime,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{std::move(eventName), atTime, std::move(callback)});
    return *this;
}

}  // namespace Engine
