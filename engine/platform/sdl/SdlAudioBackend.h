// The sound device on SDL2_mixer: each voice plays on its own mixer channel, clips are loaded
// by name from the sound folder on first use and kept.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/IAudioBackend.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int kFirstChannels = 32;  // grown when every channel is busy
    static constexpr int kMaxChannels = 256;

    // Opens the device; null with the reason in error when there is none. An empty folder
    // means SoundFolder::Find() over the app's assets.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error,
                                                 std::filesystem::path folder = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Pitch is not supported by the mixer and is ignored. A loop that starts at an offset
    // starts from its beginning instead.
    void Play(const AudioPlayRequest& request) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    // Restarts the voice's clip at the offset.
    void Seek(int voice, float seconds) override;

    // The mixer channel playing the voice, or -1.
    int ChannelOf(int voice) const;
    bool IsVoicePlaying(int voice) const;
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    struct Channel {
        int voice = 0;  // 0: free
        Chunk view;     // the tail of a clip when started at an offset
        AudioPlayRequest request;
        bool paused = false;
    };

    explicit SdlAudioBackend(std::filesystem::path folder);
    Mix_Chunk* Load(const std::string& clip);  // null (logged once per name) when unreadable
    int StartOnChannel(const AudioPlayRequest& request);
    int FreeChannel();
    void Release(int channel);

    std::filesystem::path folder_;
    std::map<std::string, Chunk> chunks_;  // null entries: files that failed to load
    std::vector<Channel> channels_;
    std::map<int, int> voiceChannel_;  // voice -> channel
    int frameBytes_ = 4;               // bytes per sample frame of the device format
    int rate_ = 44100;
};

}  // namespace Engine
