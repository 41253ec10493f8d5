// What the engine asks of a sound device: start, stop, pause and re-level voices. Each play is
// its own voice, named by an id the audio system hands out.
#pragma once

#include <string>

namespace Engine {

struct AudioPlayRequest {
    int voice = 0;
    std::string clip;
    float clipLength = 0.0f;  // seconds
    float volume = 1.0f;      // 0..1, mute already applied
    float pitch = 1.0f;
    float startTime = 0.0f;  // seconds into the clip
    bool loop = false;
    bool oneShot = false;  // layered over the source's main clip
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void Play(const AudioPlayRequest& request) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Seek(int voice, float seconds) = 0;
};

}  // namespace Engine
