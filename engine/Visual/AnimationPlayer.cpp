// Animation playback: passes through a clip, its events and its end, on the frame clock.
#include "engine/Visual/AnimationPlayer.h"

#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

namespace {

// A tiny looping clip under a long frame would otherwise loop thousands of times in one step;
// past this many passes the rest are skipped without their events.
constexpr int kMaxPassesPerStep = 64;

float ClipLength(const AnimationClip& clip) {
    // Written so that a NaN length fails the comparison and also becomes 0.
    return clip.length > 0.0f ? clip.length : 0.0f;
}

}  // namespace

void AnimationPlayer::AddClip(ClipPtr clip, std::string stateName) {
    if (!clip) {
        Log::Error("AnimationPlayer on '" + gameObject().Name() + "': AddClip without a clip");
        return;
    }
    if (stateName.empty()) stateName = clip->name;
    if (stateName.empty()) {
        Log::Error("AnimationPlayer on '" + gameObject().Name() + "': a clip needs a name");
        return;
    }
    // Adding under an existing name replaces that state. If it is playing, current_ still holds
    // the old clip until the next Play.
    states_[std::move(stateName)] = std::move(clip);
}

bool AnimationPlayer::HasState(std::string_view stateName) const {
    return states_.find(stateName) != states_.end();
}

float AnimationPlayer::GetClipLength(std::string_view stateName) const {
    auto it = states_.find(stateName);
    if (it == states_.end()) {
        Log::Error("AnimationPlayer on '" + gameObject().Name() + "': no state '" +
                   std::string(stateName) + "'");
        return 0.0f;
    }
    return ClipLength(*it->second);
}

bool AnimationPlayer::Play(std::string_view stateName) {
    auto it = states_.find(stateName);
    if (it == states_.end()) {
        Log::Error("AnimationPlayer on '" + gameObject().Name() + "': cannot play unknown state '" +
                   std::string(stateName) + "'");
        return false;
    }
    current_ = it->second;
    currentState_ = it->first;
    if (current_->loop && ClipLength(*current_) == 0.0f) {
        Log::Warning("AnimationPlayer: looping clip '" + currentState_ +
                     "' has no length; it plays once");
    }
    // Also restarts a state that is already playing. It must come before playback is switched on,
    // so that the clip begins with fresh counters and a new generation.
    Rewind();
    playing_ = true;
    // Shows the first pose at once instead of a frame later. Events at time 0 are not fired here
    // but by the next Advance.
    Sample(*current_, 0.0f);
    return true;
}

// Leaves the object in its last pose and keeps the current clip, so NormalizedTime goes back to 0.
void AnimationPlayer::Stop() {
    Rewind();
    playing_ = false;
}

void AnimationPlayer::Rewind() {
    // Tells an Advance further up the call stack that its pass is over, even if a callback
    // restarted the very same clip.
    ++generation_;
    passTime_ = 0.0f;
    passes_ = 0;
    nextEvent_ = 0;
    ended_ = false;
}

float AnimationPlayer::NormalizedTime() const {
    if (!current_) return 0.0f;
    float length = ClipLength(*current_);
    // A clip without length has no fraction to report, so it jumps from 0 to 1 when it ends.
    if (length == 0.0f) return ended_ ? 1.0f : 0.0f;
    // Whole passes plus the fraction of this one: two finished loops and 0.5 seconds into a 2
    // second clip give 2.25.
    return static_cast<float>(passes_) + passTime_ / length;
}

void AnimationPlayer::SetSpeed(float speed) {
    if (!(speed >= 0.0f)) {  // also catches NaN
        Log::Error("AnimationPlayer on '" + gameObject().Name() + "': speed " +
                   std::to_string(speed) + " is not allowed; it must be 0 or more");
        return;
    }
    speed_ = speed;
}

void AnimationPlayer::OnEnable() {
    // Enabling the object again starts this state from the beginning.
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void AnimationPlayer::Update() {
    const FrameClock& clock = scene().Clock();
    Advance(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void AnimationPlayer::Advance(float seconds) {
    if (!playing_ || !current_) return;
    ClipPtr hold = current_;  // a callback may replace the state that owns the clip
    const AnimationClip& clip = *hold;
    const float length = ClipLength(clip);
    const bool looping = clip.loop && length > 0.0f;
    const long long generation = generation_;
    float remaining = seconds * speed_;

    for (int pass = 0;; ++pass) {
        float end = passTime_ + remaining;
        // Landing exactly on the end counts as reaching it. A clip of length 0 therefore never
        // enters this branch and finishes on its first step.
        if (end < length) {
            passTime_ = end;
            // The time is stored before the events fire, so a callback reads the current position.
            // If one of them interrupts playback, the pose is not sampled, as it would overwrite
            // what the callback set up.
            if (!FireEventsUpTo(clip, passTime_, generation)) return;
            break;
        }
        // This step reaches the end of the clip: the rest of the pass's events fire now.
        remaining = end - length;
        passTime_ = length;
        // The infinite limit also catches events timed beyond the clip's length.
        if (!FireEventsUpTo(clip, std::numeric_limits<float>::infinity(), generation)) return;
        if (!looping) {
            Sample(clip, length);
            playing_ = false;
            ended_ = true;
            return;
        }
        // The leftover time carries into the next pass: a 1 second loop at 0.8 stepped by 0.5 ends
        // this pass with 0.3 remaining and stops at 0.3 in the next.
        ++passes_;
        passTime_ = 0.0f;
        nextEvent_ = 0;
        if (pass >= kMaxPassesPerStep) {
            // Whole passes are dropped by arithmetic but still counted: with a length of 0.5 and
            // 1.75 remaining, 3 passes are added and 0.25 is left to play normally.
            float skipped = std::floor(remaining / length);
            passes_ += static_cast<int>(skipped);
            remaining -= skipped * length;
        }
    }
    Sample(clip, passTime_);
}

bool AnimationPlayer::FireEventsUpTo(const AnimationClip& clip, float t, long long generation) {
    const auto& events = clip.Events();
    while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
        // The index moves on before the callback runs, so an event that disables the player is not
        // fired again if playback later resumes from here.
        const AnimationEvent& e = events[nextEvent_++];
        if (e.callback) e.callback(gameObject());
        // A callback may play, stop or disable this player; the old pass ends here.
        if (generation != generation_ || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void AnimationPlayer::Sample(const AnimationClip& clip, float t) {
    if (clip.sampler) clip.sampler(gameObject(), t);
}

}  // namespace Engine
