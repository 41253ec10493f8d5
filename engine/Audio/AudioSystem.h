// The scene's sound service: owns the backend (the recording null backend until the platform
// plugs in a device) and moves every enabled audio source on by real frame time.
#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/IAudioBackend.h"
#include "engine/Core/SceneSystem.h"

namespace Engine {

class AudioSource;
class NullAudioBackend;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    IAudioBackend& Backend() { return *backend_; }
    // Plug in the device before anything plays; voices started on the old backend are lost.
    // A null backend is refused with an error.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The recording backend when it is the one in use (tests read it), else null.
    NullAudioBackend* Recorder();

    int NewVoiceId() { return nextVoice_++; }

    // Sources advance at the start of each frame, by the real time of that frame: sounds run
    // on while the time scale is 0. A sound started in frame n counts time from frame n + 1.
    void OnFrameStage(FrameStage stage) override;

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    std::unique_ptr<IAudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // enabled sources on active objects
    int nextVoice_ = 1;
};

}  // namespace Engine
