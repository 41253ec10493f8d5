// The quiet backend of tests and the headless platform: plays nothing, records every play with
// the frame and game time it happened at, and tracks which voices would be sounding.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/Audio/IAudioBackend.h"

namespace Engine {

struct FrameClock;

struct AudioPlayRecord {
    int voice = 0;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    long long frame = 0;
    double gameTime = 0.0;
};

class NullAudioBackend final : public IAudioBackend {
public:
    // Only the latest plays are kept, so a long unattended run does not grow without end.
    static constexpr size_t kMaxRecords = 1024;

    explicit NullAudioBackend(const FrameClock& clock) : clock_(clock) {}

    void Play(const AudioPlayRequest& request) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    void Seek(int voice, float seconds) override;

    const std::deque<AudioPlayRecord>& Plays() const { return plays_; }
    long long TotalPlays() const { return totalPlays_; }           // including records dropped
    const AudioPlayRecord* LastPlay(std::string_view clip) const;  // null if never played
    // A voice of the clip has started and has been neither stopped nor paused.
    bool IsSounding(std::string_view clip) const;
    bool IsVoiceActive(int voice) const { return voices_.count(voice) > 0; }
    float VoiceVolume(int voice) const;  // 0 for voices that are not active
    int ActiveVoiceCount() const { return static_cast<int>(voices_.size()); }
    void Clear();  // forgets the plays so far; sounding voices stay tracked

private:
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool paused = false;
    };

    const FrameClock& clock_;
    std::deque<AudioPlayRecord> plays_;
    std::map<int, Voice> voices_;
    long long totalPlays_ = 0;
};

}  // namespace Engine
