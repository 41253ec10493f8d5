// Audio source playback: voices on the backend, timed here so clips end when they play out.
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Math/Mathf.h"

namespace Engine {

// Plays one main clip and any number of overlapping one-shots, keeping its own clock for each.
// Starting a voice sends a request to the audio system's backend; Advance then moves the clocks
// and stops voices that reach their end, so it must be called regularly with the elapsed time. A
// voice id of 0 means the backend holds nothing for it, as during a delayed start. Enabling
// registers the source and disabling stops and unregisters it. This copy takes the settings but
// not the voices, so a copied source does not share the original's playback.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      mute_(other.mute_) {}

// May be null, so callers that only adjust or stop voices check it and do without the backend.
AudioSystem* AudioSource::System() const {
    return scene().FindSystem<AudioSystem>();
}

template <class F>
void AudioSource::ForEachVoice(F&& visit) {
    if (mainActive_) visit(main_);
    for (Voice& v : oneShots_)
        visit(v);
}

// With source volume 0.5 and a one-shot scale of 0.5 the backend gets 0.25. Muting leaves both
// values alone, so unmuting restores them.
float AudioSource::EffectiveVolume(const Voice& voice) const {
    return mute_ ? 0.0f : volume_ * voice.volumeScale;
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Error("AudioSource on '" + gameObject().Name() + "': volume is not a number");
        return;
    }
    volume_ = Mathf::Clamp01(volume);
    PushVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushVolume();
}

void AudioSource::PushVolume() {
    AudioSystem* system = System();
    if (!system) return;
    ForEachVoice([&](Voice& v) {
        // A voice still waiting for its delay has no id; it picks up the current volume when it
        // starts.
        if (v.id != 0) system->Backend().SetVolume(v.id, EffectiveVolume(v));
    });
}

bool AudioSource::CanPlay(const AudioClip* which, const char* what) const {
    if (!which) {
        Log::Warning("AudioSource on '" + gameObject().Name() + "': " + what + " without a clip");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().Name() + "': " + what +
                     " on a disabled source is ignored");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    StartMain(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    // The negated test also catches NaN, which would otherwise never count down to zero.
    if (!(seconds >= 0.0f)) {
        Log::Error("AudioSource on '" + gameObject().Name() + "': delay " +
                   std::to_string(seconds) + " is not allowed; playing at once");
        seconds = 0.0f;
    }
    StartMain(seconds);
}

void AudioSource::StartMain(float delay) {
    if (!CanPlay(clip, "Play")) return;
    // The old voice must be stopped before main_ is overwritten, or its id would be lost and the
    // backend could not be told to stop it.
    if (mainActive_) StopVoice(main_);
    // Pitch is copied into the voice, so later changes to it affect only voices started
    // afterwards. Negative pitch becomes 0, since the clock here only runs forwards.
    main_ = Voice{0, clip, 0.0f, std::max(pitch, 0.0f), 1.0f, loop, false};
    mainActive_ = true;
    delay_ = delay;
    if (delay_ <= 0.0f) StartVoice(main_, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    if (std::isnan(volumeScale)) {
        Log::Error("AudioSource on '" + gameObject().Name() + "': one-shot volume is not a number");
        volumeScale = 1.0f;
    }
    Voice v{0, oneShot, 0.0f, std::max(pitch, 0.0f), Mathf::Clamp01(volumeScale), false, false};
    // Started before it is stored, so that the copy in the list carries the id.
    StartVoice(v, true);
    oneShots_.push_back(v);
}

void AudioSource::StartVoice(Voice& v, bool oneShot) {
    AudioSystem& system = scene().GetSystem<AudioSystem>();
    v.id = system.NewVoiceId();
    AudioPlayRequest request;
    request.voice = v.id;
    request.clip = v.clip->name;
    request.clipLength = v.clip->length;
    request.volume = EffectiveVolume(v);
    request.pitch = v.speed;
    // Not always zero: a SetTime during the delay is kept and applied here.
    request.startTime = v.time;
    request.loop = v.loop;
    request.oneShot = oneShot;
    system.Backend().Play(request);
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id != 0) {
        if (AudioSystem* system = System()) system->Backend().Stop(v.id);
    }
    // Clearing the id makes a second stop harmless and keeps later volume or pause changes from
    // reaching a finished voice.
    v.id = 0;
}

void AudioSource::Stop() {
    ForEachVoice([&](Voice& v) { StopVoice(v); });
    oneShots_.clear();
    mainActive_ = false;
    main_.time = 0.0f;
    delay_ = 0.0f;
}

void AudioSource::SetAllPaused(bool paused) {
    AudioSystem* system = System();
    ForEachVoice([&](Voice& v) {
        // Voices already in the wanted state are skipped, so the backend hears only real changes.
        if (v.paused == paused) return;
        v.paused = paused;
        if (v.id != 0 && system) system->Backend().SetPaused(v.id, paused);
    });
}

void AudioSource::Pause() {
    SetAllPaused(true);
}

void AudioSource::UnPause() {
    SetAllPaused(false);
}

bool AudioSource::IsPaused() const {
    if (mainActive_ && main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.paused; });
}

// Voices are judged one by one, so this and IsPaused can both be true when a one-shot starts while
// the main clip is paused. A main clip waiting out its delay counts as playing.
bool AudioSource::IsPlaying() const {
    if (mainActive_ && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Voice& v) { return !v.paused; });
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* current = mainActive_ ? main_.clip : clip;
    float length = current ? current->length : 0.0f;
    // NaN is handled apart because clamping cannot be relied on to remove it.
    main_.time = std::isnan(seconds) ? 0.0f : Mathf::Clamp(seconds, 0.0f, length);
    if (mainActive_ && main_.id != 0) {
        if (AudioSystem* system = System()) system->Backend().Seek(main_.id, main_.time);
    }
}

// Returns whether the voice is still alive; a paused one is, without moving. At speed 2, a step of
// 0.1 seconds moves the clock by 0.2.
bool AudioSource::AdvanceVoice(Voice& v, float seconds) {
    if (v.paused) return true;
    v.time += seconds * v.speed;
    float length = v.clip->length;
    if (v.time < length) return true;
    if (v.loop) {
        // Keeps the overshoot so loops do not drift: 2.1 in a clip of length 2 continues at about
        // 0.1. A zero length is kept away from fmod, which would give NaN.
        v.time = length > 0.0f ? std::fmod(v.time, length) : 0.0f;
        return true;
    }
    StopVoice(v);
    return false;
}

void AudioSource::Advance(float seconds) {
    // A paused main voice skips this whole block, so its delay stands still too.
    if (mainActive_ && !main_.paused) {
        if (main_.id == 0) {
            // Waiting out PlayDelayed: the clip starts in the frame the delay runs out.
            delay_ -= seconds;
            if (delay_ <= 0.0f) StartVoice(main_, false);
        } else if (!AdvanceVoice(main_, seconds)) {
            mainActive_ = false;
            main_.time = 0.0f;
        }
    }
    // Advancing happens inside the test, so each one-shot moves once per call and finished ones,
    // already stopped on the backend, are dropped.
    std::erase_if(oneShots_, [&](Voice& v) { return !AdvanceVoice(v, seconds); });
}

void AudioSource::OnEnable() {
    // Registering comes before Play, so the source is known to the system by the time its first
    // voice starts.
    scene().GetSystem<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping also forgets the delay and position, so enabling again does not resume the old
    // playback.
    Stop();
    if (AudioSystem* system = System()) system->Unregister(*this);
}

}  // namespace Engine
