// A sound channel on an object: one main clip (looping or not, delayed or not) plus one-shots
// layered over it. Playback runs on real time and ends by itself when a clip has played out.
#pragma once

#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource final : public Component {
    UNJAM_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    // A copy takes the settings, not what is sounding.
    AudioSource(const AudioSource& other);

    const AudioClip* clip = nullptr;  // main clip, read when playing starts
    bool loop = false;                // read when playing starts
    float pitch = 1.0f;               // playback speed, read when a sound starts; below 0 is 0
    bool playOnAwake = false;         // play whenever the component becomes enabled

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; reaches the sounding voices at once
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the main clip from its beginning, replacing whatever the main clip was doing.
    // Refused (with a warning) without a clip or on a disabled source.
    void Play();
    void PlayDelayed(float seconds);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Starts clip over whatever else plays; volumeScale (0..1) multiplies the source's volume.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    // The main clip is playing or waiting out its delay, or a one-shot is still sounding.
    // False while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    float GetTime() const { return main_.time; }  // seconds into the main clip
    void SetTime(float seconds);                  // clamped into the clip

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        int id = 0;  // 0 while the main clip waits out its delay
        const AudioClip* clip = nullptr;
        float time = 0.0f;
        float speed = 1.0f;
        float volumeScale = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    void Advance(float seconds);
    void StartMain(float delay);
    void StartVoice(Voice& voice, bool oneShot);
    void StopVoice(Voice& voice);
    // Moves a voice on; false once a clip that does not loop has played out (voice stopped).
    bool AdvanceVoice(Voice& voice, float seconds);
    template <class F>
    void ForEachVoice(F&& visit);  // the main clip (when active) and every one-shot
    void SetAllPaused(bool paused);
    void PushVolume();
    bool CanPlay(const AudioClip* which, const char* what) const;
    float EffectiveVolume(const Voice& voice) const;
    AudioSystem* System() const;  // null when the scene has none (nothing ever played)

    Voice main_;
    bool mainActive_ = false;  // main_ is sounding or delayed
    float delay_ = 0.0f;       // seconds before the main clip starts
    std::vector<Voice> oneShots_;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace Engine
