// Voices as OpenAL sources over 16-bit buffers of the game's WAV clips.
#include "engine/platform/web/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Audio/SoundFolder.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"

namespace Engine {

// Open finds the sound folder and makes an OpenAL context current, then hands both to the object,
// whose destructor releases them. Play drops finished sources, stops what the voice was playing,
// fetches the clip's buffer through Load and starts a new source under the voice number. The other
// voice calls look that number up and do nothing when it has no source. Buffers are shared between
// voices and stay until destruction, while a source lasts for one playback.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
    std::filesystem::path folder = SoundFolder::Find(Application::AssetsPath());
    if (folder.empty()) {
        error = "no sound folder";
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        error = "no audio device in this browser";
        // Either step may have failed, so only what was created is released, the context before
        // its device.
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::move(folder), device, context));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::filesystem::path folder, void* device, void* context)
    : folder_(std::move(folder)), device_(device), context_(context) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources go first, because OpenAL refuses to delete a buffer still attached to one. Both need
    // the context, which is therefore released after them.
    for (auto& [voice, source] : sources_)
        alDeleteSources(1, &source);
    for (auto& [clip, buffer] : buffers_) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudioBackend::Load(const std::string& clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    WavFile::Info info;
    std::vector<float> samples;
    std::string error;
    ALuint buffer = 0;
    if (!WavFile::Read(SoundFolder::FileOf(folder_, clip), info, samples, error)) {
        Log::Warning("Sound " + clip + " cannot be read: " + error);
    } else if (info.channels != 1 && info.channels != 2) {
        Log::Warning("Sound " + clip + " has " + std::to_string(info.channels) +
                     " channels; only mono and stereo play");
    } else {
        std::vector<ALshort> pcm(samples.size());
        // Clamping comes before scaling so that loud samples do not wrap around: 1.5 becomes
        // 32767, and 0.5 becomes 16384.
        std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
            return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so pcm can go at the end of this branch.
        alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), info.sampleRate);
    }
    // A failure is stored as 0 too, so a bad clip is neither read nor logged again.
    buffers_[clip] = buffer;
    return buffer;
}

unsigned OpenAlAudioBackend::SourceOf(int voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
}

void OpenAlAudioBackend::ReleaseFinished() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // A paused source has its own state and is kept, so it can still be resumed.
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Play(const AudioPlayRequest& request) {
    ReleaseFinished();
    // The old sound ends before the clip is loaded, so the voice falls silent even when the new
    // clip cannot be played.
    Stop(request.voice);
    const ALuint buffer = Load(request.clip);
    if (!buffer) return;
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, request.volume);
    // OpenAL accepts only a positive pitch, so zero and negative values play at normal speed.
    alSourcef(source, AL_PITCH, request.pitch > 0.0f ? request.pitch : 1.0f);
    alSourcei(source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    // A negative offset is an error in OpenAL, so it starts from the beginning.
    alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, request.startTime));
    alSourcePlay(source);
    sources_[request.voice] = source;
}

void OpenAlAudioBackend::Stop(int voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlAudioBackend::SetVolume(int voice, float volume) {
    if (ALuint source = SourceOf(voice)) alSourcef(source, AL_GAIN, volume);
}

void OpenAlAudioBackend::SetPaused(int voice, bool paused) {
    ALuint source = SourceOf(voice);
    if (!source) return;
    if (paused) {
        alSourcePause(source);
    } else {
        // Playing a paused source continues from where it was paused.
        alSourcePlay(source);
    }
}

void OpenAlAudioBackend::Seek(int voice, float seconds) {
    // As in Play, negative times are raised to 0.
    if (ALuint source = SourceOf(voice)) alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, seconds));
}

}  // namespace Engine
