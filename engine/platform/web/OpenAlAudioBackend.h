// The browser's sound on Emscripten's OpenAL (Web Audio underneath): each voice is an OpenAL
// source, clips are read by name from the sound folder on first use and kept as buffers.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Audio/IAudioBackend.h"

namespace Engine {

class OpenAlAudioBackend final : public IAudioBackend {
public:
    // Opens the device; null with the reason in error when there is none (or no sound folder).
    // The page's audio starts at the player's first touch, as browsers require.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void Play(const AudioPlayRequest& request) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    void Seek(int voice, float seconds) override;

private:
    OpenAlAudioBackend(std::filesystem::path folder, void* device, void* context);
    unsigned Load(const std::string& clip);  // 0 (logged once per name) when unreadable
    unsigned SourceOf(int voice) const;      // 0 when the voice is not playing
    void ReleaseFinished();

    std::filesystem::path folder_;
    void* device_;                             // ALCdevice
    void* context_;                            // ALCcontext
    std::map<std::string, unsigned> buffers_;  // 0 entries: files that failed to load
    std::map<int, unsigned> sources_;          // voice -> source
};

}  // namespace Engine
