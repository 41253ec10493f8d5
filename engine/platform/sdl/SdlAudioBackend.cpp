// SDL2_mixer playback: voices mapped to channels, chunks cached by clip name, offsets played
// from a view into the cached chunk's samples.
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/App/Application.h"
#include "engine/Audio/SoundFolder.h"
#include "engine/Core/Log.h"

namespace Engine {

namespace {

// Plays voices through SDL2_mixer, with channels_ holding one slot per mixer channel and
// voiceChannel_ finding a voice's slot. Play stops the voice's old sound, then StartOnChannel
// loads the clip, takes a free channel and records the voice only once playback has begun. A sound
// that ends by itself keeps its slot and mapping until FreeChannel reclaims them. Cached chunks
// must outlive the views that point into their samples.
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    // Clamping comes first because Mix_Volume takes a negative value as a query and sets nothing;
    // 0.5 becomes 64 of 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
    if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error,
                                                       std::filesystem::path folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("No audio device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        error = std::string("Cannot open the audio device: ") + Mix_GetError();
        // Undoes the subsystem start, since no backend exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (folder.empty()) folder = SoundFolder::Find(Application::AssetsPath());
    if (folder.empty()) Log::Warning("SdlAudioBackend: no sound folder; nothing will sound");
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(folder)));
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with another rate or channel count than asked for, and start offsets are
    // computed from the real one: 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        backend->rate_ = frequency;
        backend->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    }
    backend->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path folder) : folder_(std::move(folder)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Everything is silenced before any samples are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    channels_.clear();  // views before the chunks they point into
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Load(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second.get();
    Chunk chunk;
    if (!folder_.empty()) {
        std::filesystem::path file = SoundFolder::FileOf(folder_, clip);
        chunk.reset(Mix_LoadWAV(file.string().c_str()));
        if (!chunk) Log::Error("Cannot load sound '" + clip + "': " + Mix_GetError());
    }
    // A failed load is stored as null too, so later plays of that name neither touch the disk nor
    // log again.
    return chunks_.emplace(clip, std::move(chunk)).first->second.get();
}

// Frees the slot's view, so the channel must already be halted or played out. The cached chunk
// stays.
void SdlAudioBackend::Release(int channel) {
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    if (slot.voice != 0) voiceChannel_.erase(slot.voice);
    slot.voice = 0;
    slot.paused = false;
    slot.view.reset();
}

int SdlAudioBackend::FreeChannel() {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        Channel& slot = channels_[static_cast<std::size_t>(ch)];
        if (slot.voice == 0) return ch;
        if (!slot.paused && Mix_Playing(ch) == 0) {  // played out by itself
            Release(ch);
            return ch;
        }
    }
    if (ChannelCount() >= kMaxChannels) return -1;
    int before = ChannelCount();
    // Doubles the channels up to the limit, 32 to 64 to 128 to 256, and sizes the slots by what
    // the mixer actually granted. The first new channel has the old count as its index.
    channels_.resize(static_cast<std::size_t>(
        Mix_AllocateChannels(std::min(kMaxChannels, std::max(1, before) * 2))));
    return ChannelCount() > before ? before : -1;
}

int SdlAudioBackend::StartOnChannel(const AudioPlayRequest& request) {
    Mix_Chunk* chunk = Load(request.clip);
    if (!chunk) return -1;
    int ch = FreeChannel();
    if (ch < 0) {
        Log::Warning("SdlAudioBackend: every channel is busy; '" + request.clip + "' dropped");
        return -1;
    }
    Channel& slot = channels_[static_cast<std::size_t>(ch)];
    Mix_Chunk* play = chunk;
    // The time is cut to whole frames before it is turned into bytes, so the offset cannot land
    // inside a frame: 0.5 s at 44100 Hz and 4 bytes is 22050 * 4 = 88200.
    auto offset =
        static_cast<Uint32>(std::max(0.0f, request.startTime) * static_cast<float>(rate_)) *
        static_cast<Uint32>(frameBytes_);
    if (!request.loop && offset > 0) {
        if (offset >= chunk->alen) return -1;  // started past its end: nothing left to hear
        // Mix_QuickLoad_RAW points at the cached samples without copying them, so the view costs
        // little but depends on the chunk.
        slot.view.reset(Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset));
        if (slot.view) play = slot.view.get();
    }
    // Set before playing, because the channel still has the volume of its previous sound.
    Mix_Volume(ch, MixerVolume(request.volume));
    if (Mix_PlayChannel(ch, play, request.loop ? -1 : 0) < 0) {
        Log::Error("Cannot play sound '" + request.clip + "': " + Mix_GetError());
        slot.view.reset();
        return -1;
    }
    slot.voice = request.voice;
    slot.request = request;
    slot.paused = false;
    voiceChannel_[request.voice] = ch;
    return ch;
}

void SdlAudioBackend::Play(const AudioPlayRequest& request) {
    Stop(request.voice);  // a voice id plays one sound at a time
    StartOnChannel(request);
}

void SdlAudioBackend::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    Release(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    // Kept in the stored request so that a later Seek restarts at this volume, not the original
    // one.
    channels_[static_cast<std::size_t>(ch)].request.volume = volume;
    Mix_Volume(ch, MixerVolume(volume));
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<std::size_t>(ch)].paused = paused;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void SdlAudioBackend::Seek(int voice, float seconds) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    // Request and pause state are copied before Stop, which drops the mapping and clears the pause
    // flag. Seeking a non-looping clip past its end leaves the voice stopped.
    AudioPlayRequest request = channels_[static_cast<std::size_t>(ch)].request;
    bool paused = channels_[static_cast<std::size_t>(ch)].paused;
    request.startTime = seconds;
    Stop(voice);
    int now = StartOnChannel(request);
    if (now >= 0 && paused) SetPaused(voice, true);
}

int SdlAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    return it == voiceChannel_.end() ? -1 : it->second;
}

bool SdlAudioBackend::IsVoicePlaying(int voice) const {
    int ch = ChannelOf(voice);
    // Mix_Playing also counts paused channels, hence the separate flag; it is what tells a
    // finished sound from one still mapped.
    return ch >= 0 && !channels_[static_cast<std::size_t>(ch)].paused && Mix_Playing(ch) != 0;
}

}  // namespace Engine
