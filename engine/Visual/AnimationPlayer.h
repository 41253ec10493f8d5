// Plays named animation states on an object: samples procedural clips, fires their events in
// time order, loops or stops at the end. Advances on scaled frame time unless told otherwise.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Visual/AnimationClip.h"

namespace Engine {

class AnimationPlayer final : public Component {
    UNJAM_COMPONENT(AnimationPlayer)
public:
    using ClipPtr = std::shared_ptr<const AnimationClip>;  // clips are shared by every copy

    // Adds or replaces a state; the state's name defaults to the clip's. A state that is
    // playing keeps its old clip until it is played again.
    void AddClip(ClipPtr clip, std::string stateName = {});
    bool HasState(std::string_view stateName) const;
    // Length in seconds of the state's clip; 0 with a logged error for an unknown state.
    float GetClipLength(std::string_view stateName) const;

    // Starts the state from its beginning (also when it is already playing) and poses the
    // object at time 0. An unknown state is logged and leaves playback as it was.
    bool Play(std::string_view stateName);
    // Stops and rewinds; no events fire.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view stateName) const {
        return playing_ && currentState_ == stateName;
    }
    // The state last played, also after it has ended or been stopped; empty before any.
    const std::string& CurrentState() const { return currentState_; }
    // Progress in clip lengths: 0.5 halfway through the first pass, 1 at the end of a clip
    // that does not loop, 2.25 a quarter into a looping clip's third pass.
    float NormalizedTime() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);  // below 0 is refused with an error

    bool unscaledTime = false;  // keep animating while the time scale is 0 (paused screens)
    std::string playOnEnable;   // state started whenever the component becomes enabled

    void OnEnable() override;
    void Update() override;

private:
    void Rewind();
    void Advance(float seconds);
    // Fires the current pass's events up to time t; false when a callback changed playback.
    bool FireEventsUpTo(const AnimationClip& clip, float t, long long generation);
    void Sample(const AnimationClip& clip, float t);

    std::map<std::string, ClipPtr, std::less<>> states_;
    ClipPtr current_;
    std::string currentState_;
    float passTime_ = 0.0f;     // seconds into the current pass
    int passes_ = 0;            // completed passes of a looping clip
    size_t nextEvent_ = 0;      // first event of the current pass not fired yet
    long long generation_ = 0;  // bumped by Play and Stop, so callbacks can change playback
    float speed_ = 1.0f;
    bool playing_ = false;
    bool ended_ = false;  // a clip that does not loop ran to its end
};

}  // namespace Engine
