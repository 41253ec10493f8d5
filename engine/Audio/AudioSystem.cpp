// Backend ownership and the per-frame advance of audio sources.
#include "engine/Audio/AudioSystem.h"

#include <algorithm>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

// Keeps raw pointers to sources and, at the Events stage of a frame, moves each one on by unscaled
// time. Sources join through Register and must leave through Unregister before they are destroyed,
// or the loop would follow a dangling pointer. The constructor installs a null backend and
// SetBackend refuses null, so Backend() can dereference without a check.
AudioSystem::AudioSystem(Scene& scene)
    : SceneSystem(scene), backend_(std::make_unique<NullAudioBackend>(scene.Clock())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (!backend) {
        Log::Error("AudioSystem: SetBackend needs a backend; keeping the current one");
        return;
    }
    backend_ = std::move(backend);
}

NullAudioBackend* AudioSystem::Recorder() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::Register(AudioSource& source) {
    // A second Register of the same source changes nothing; a duplicate entry would advance it
    // twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Events) return;
    float seconds = scene().Clock().unscaledDeltaTime;
    for (AudioSource* s : sources_)
        s->Advance(seconds);  // only talks to the backend, so the list stays as it is
}

}  // namespace Engine
