// Recording what would have been heard.
#include "engine/Audio/NullAudioBackend.h"

#include "engine/Core/Time.h"

namespace Engine {

// Play feeds two stores: a bounded log of past plays, which Stop leaves alone, and a map of live
// voices by id, which the other calls update. Nothing here times a voice out, so one stays active
// until Stop names it.
void NullAudioBackend::Play(const AudioPlayRequest& r) {
    plays_.push_back({r.voice, r.clip, r.volume, r.pitch, r.loop, r.oneShot, clock_.frameCount,
                      clock_.gameTime});
    if (plays_.size() > kMaxRecords) plays_.pop_front();
    ++totalPlays_;
    voices_[r.voice] = Voice{r.clip, r.volume, false};
}

void NullAudioBackend::Stop(int voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    // An unknown id is ignored; operator[] would create a voice that was never played.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Seek(int /*voice*/, float /*seconds*/) {}

const AudioPlayRecord* NullAudioBackend::LastPlay(std::string_view clip) const {
    // Searches from the newest play back. The pointer refers into the log, so it must not be kept
    // past the record's removal.
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it) {
        if (it->clip == clip) return &*it;
    }
    return nullptr;
}

bool NullAudioBackend::IsSounding(std::string_view clip) const {
    for (auto& [id, v] : voices_) {
        if (v.clip == clip && !v.paused) return true;
    }
    return false;
}

float NullAudioBackend::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullAudioBackend::Clear() {
    plays_.clear();
    totalPlays_ = 0;
}

}  // namespace Engine
