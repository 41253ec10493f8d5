// Audio: channels, music fades, clip look-up, throttling, the switches and the reports of every
// sound and vibration.
#include "game/Managers/AudioController.h"

#include <algorithm>
#include <filesystem>

#include "engine/App/Application.h"
#include "engine/Audio/AudioClips.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/SoundFolder.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "game/Managers/GameEvents.h"
#include "game/UserData/UserDataService.h"

using Engine::AudioClip;
using Engine::AudioClips;
using Engine::AudioSource;

namespace {

// These names go only into the report that PlayHaptic sends. Kinds without a case of their own
// share "haptic", so the report can't tell them apart.
const char* HapticName(Engine::HapticType kind) {
    switch (kind) {
        case Engine::HapticType::LightImpact:
            return "haptic_light";
        case Engine::HapticType::Selection:
            return "haptic_selection";
        case Engine::HapticType::HeavyImpact:
            return "haptic_heavy";
        default:
            return "haptic";
    }
}

// True only while the channel is sounding exactly this clip. A null channel or one without a clip
// counts as not playing, so callers need no check of their own.
bool Plays(const AudioSource* channel, const std::string& soundName) {
    return channel && channel->IsPlaying() && channel->clip && channel->clip->name == soundName;
}

// Null when the user data service doesn't exist as well as when it holds no record. The three
// switches below read null as on.
const UserData* Record() {
    return UserDataService::HasInstance() ? UserDataService::Instance()->Record() : nullptr;
}

}  // namespace

// Read afresh from the record on each call, so a changed switch counts from the next request on.
// Sounds already running are not touched here.
bool AudioController::IsMusicOn() {
    const UserData* record = Record();
    return !record || record->EnableMusic;
}

bool AudioController::IsSoundOn() {
    const UserData* record = Record();
    return !record || record->EnableSound;
}

bool AudioController::IsHapticOn() {
    const UserData* record = Record();
    return !record || record->EnableHaptic;
}

// The folder is looked up on every call, but its clips are read again only when the path differs
// from the last one read.
void AudioController::RegisterSoundClips() {
    static std::filesystem::path registered;  // the folder read so far; once per run
    static bool silent = false;
    std::filesystem::path folder = Engine::SoundFolder::Find(Engine::Application::AssetsPath());
    if (folder.empty()) {
        if (!silent) {
            Engine::Log::Warning("No sound folder found (set UNJAM_SOUNDS_DIR); playing silently");
            silent = true;
        }
        for (const char* name : SoundName::All) {
            // Without files each name still gets an entry of kClipLength, so look-ups succeed and
            // the playing timers keep running. Names already registered are left alone.
            if (!AudioClips::Has(name)) AudioClips::Register(name, kClipLength);
        }
        return;
    }
    if (folder == registered) return;
    registered = folder;
    std::vector<std::string> found = Engine::SoundFolder::RegisterClips(folder);
    for (const char* name : SoundName::All) {
        // PassLevel may be missing without an error. The names are compared as text, not as
        // pointers, and the binary search needs the found names in sorted order.
        if (name != std::string(SoundName::PassLevel) &&
            !std::binary_search(found.begin(), found.end(), name)) {
            Engine::Log::Error("Sound '" + std::string(name) + "' has no file in " +
                               folder.string());
        }
    }
}

// Gives the addresses of the pointer fields, not their values, so Awake can fill empty ones and
// RemapReferences can rewrite them in place. A new channel has to be listed here to get both.
std::array<AudioSource**, 6> AudioController::ChannelSlots() {
    return {&pMusic, &pBgSound, &pBgHouseBurnSound, &pSFX_WarningBurn, &pRushAudio, &pSFXAudio};
}

void AudioController::Awake() {
    SingletonBehaviour::Awake();
    // An instance that isn't the registered one stops here, before it adds any audio sources to
    // its object.
    if (!IsRegisteredInstance()) return;
    RegisterSoundClips();
    for (AudioSource** channel : ChannelSlots()) {
        // A channel that is already assigned is kept, and only the empty ones get a new source.
        if (!*channel) *channel = &gameObject().AddComponent<AudioSource>();
    }
    pMusic->loop = pBgSound->loop = pBgHouseBurnSound->loop = pSFX_WarningBurn->loop = true;
}

void AudioController::Update() {
    float dt = Engine::Time::DeltaTime();
    // Both maps hold seconds left per sound name. They stop at zero, so 0.02 left and a frame of
    // 0.05 gives 0, not -0.03. Entries stay in the map, and zero means the time is over.
    for (auto* timers : {&soundFXDelay, &soundFxPlaying}) {
        for (auto& [name, left] : *timers)
            left = std::max(0.0f, left - dt);
    }
}

// A clone's fields still point at the original's channels, so each one is swapped for its
// counterpart in the map.
void AudioController::RemapReferences(const Engine::CloneMap& map) {
    for (AudioSource** channel : ChannelSlots())
        *channel = map.Remap(*channel);
}

const AudioClip* AudioController::GetAudioClip(const std::string& clipName) const {
    return AudioClips::Has(clipName) ? AudioClips::Find(clipName) : nullptr;
}

void AudioController::Report(const std::string& name) {
    GameEvent event;
    event.event = "Sound";
    event.name = name;
    GameEvents::Emit(std::move(event));
}

// The channel must not be null. The request is reported even when the clip is missing, and the
// result tells the caller whether anything started.
bool AudioController::StartChannel(AudioSource* channel, const std::string& soundName, float volume,
                                   bool loop) {
    Report(soundName);
    const AudioClip* clip = GetAudioClip(soundName);
    channel->loop = loop;
    channel->clip = clip;
    // Set before Play, so the clip doesn't begin at the level left by the previous sound.
    channel->SetVolume(volume);
    if (!clip) {
        Engine::Log::Error("No sound clip named " + soundName);
        // Stops whatever sounded before, so a missing clip leaves silence rather than the old
        // sound.
        channel->Stop();
        return false;
    }
    channel->Play();
    return true;
}

void AudioController::StopChannel(AudioSource* channel) {
    if (!channel) return;
    // A fade still running would go on writing the volume of the stopped channel.
    Engine::Tweens::Kill(channel);
    channel->Stop();
}

// Mutes without stopping. The loop runs on silently, which is what lets the matching TurnOn method
// find it playing and raise it again.
void AudioController::TurnOffChannel(AudioSource* channel) {
    if (!channel) return;
    Engine::Tweens::Kill(channel);
    if (channel->IsPlaying()) channel->SetVolume(0.0f);
}

// ---- Music ----

void AudioController::FadeMusic(float to, float seconds, std::function<void()> onComplete) {
    AudioSource* music = pMusic;
    // The fade starts from the volume of the moment, so one that replaces a half-finished fade
    // doesn't jump.
    Engine::Tween fade = Engine::Tweens::To([music] { return music->Volume(); },
                                            [music](float v) { music->SetVolume(v); }, to, seconds);
    // The target is what lets Tweens::Kill(pMusic) find this fade elsewhere.
    fade.SetEase(Engine::Ease::Linear).SetUpdate(true).SetTarget(music);
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

void AudioController::StartMusicFadingIn(const std::string& soundName, float volume,
                                         float seconds) {
    if (StartChannel(pMusic, soundName, 0.0f, true)) FadeMusic(volume, seconds);
}

void AudioController::PlayBgMusic(const std::string& soundName, float volume) {
    if (!IsMusicOn() || !pMusic) return;
    if (Plays(pMusic, soundName)) {
        // Asked for again while fading out to stop: it stays, back at the asked volume.
        if (musicStopping_) {
            // The fade-out has to go first, as its completion would stop the track that is now
            // wanted.
            Engine::Tweens::Kill(pMusic);
            musicStopping_ = false;
            FadeMusic(volume, kFadeInSwitch);
        }
        return;
    }
    if (pMusic->IsPlaying()) {
        // The new track waits for the old one to fade out. A further request in the meantime kills
        // this fade, so the latest one wins.
        StopBgMusic([this, soundName, volume] {
            // The music switch may have been turned off during the fade, so it is checked again.
            if (IsMusicOn()) StartMusicFadingIn(soundName, volume, kFadeInSwitch);
        });
        return;
    }
    Engine::Tweens::Kill(pMusic);
    musicStopping_ = false;
    StartMusicFadingIn(soundName, volume, kFadeInFirst);
}

// The callback runs at once when nothing is playing, otherwise after the fade-out. Callers must be
// ready for both.
void AudioController::StopBgMusic(std::function<void()> onCompleteCallback) {
    if (!pMusic) return;
    Engine::Tweens::Kill(pMusic);
    musicStopping_ = false;
    if (!pMusic->IsPlaying()) {
        if (onCompleteCallback) onCompleteCallback();
        return;
    }
    musicStopping_ = true;
    FadeMusic(0.0f, kFadeOut, [this, callback = std::move(onCompleteCallback)] {
        musicStopping_ = false;
        // Stop comes before the callback, which may start the next track on this same channel. The
        // other order would silence it.
        pMusic->Stop();
        if (callback) callback();
    });
}

// Starts at full asked volume with no fade, and from the beginning even when the same track is
// already playing.
void AudioController::ForcePlayBgMusic(const std::string& soundName, float volume) {
    if (!IsMusicOn() || !pMusic) return;
    Engine::Tweens::Kill(pMusic);
    musicStopping_ = false;
    StartChannel(pMusic, soundName, volume, true);
}

void AudioController::ForceStopBgMusic() {
    musicStopping_ = false;
    StopChannel(pMusic);
}

void AudioController::ForcePauseBgMusic() {
    if (!pMusic) return;
    Engine::Tweens::Kill(pMusic);
    musicStopping_ = false;
    pMusic->Pause();
}

void AudioController::ResumeBgMusic() {
    if (!IsMusicOn() || !pMusic) return;
    Engine::Tweens::Kill(pMusic);
    musicStopping_ = false;
    // A paused track carries on without a new report. One that has stopped but still has its clip
    // is started again and reported as a new sound.
    if (pMusic->IsPaused()) {
        pMusic->UnPause();
    } else if (pMusic->clip && !pMusic->IsPlaying()) {
        Report(pMusic->clip->name);
        pMusic->Play();
    }
}

// ---- Ambient loops ----

void AudioController::PlayAmbient(AudioSource* channel, const std::string& soundName,
                                  float volume) {
    if (!channel) return;
    // With music off the loop still starts, at volume 0, so TurnOnAmbient can make it heard later
    // without starting it.
    float level = IsMusicOn() ? volume : 0.0f;
    if (Plays(channel, soundName)) {
        channel->SetVolume(level);
        return;
    }
    if (channel->IsPlaying()) return;  // another loop keeps the channel
    StartChannel(channel, soundName, level, true);
}

void AudioController::TurnOnAmbient(AudioSource* channel, const std::string& soundName,
                                    float volume) {
    // Only raises a loop that is already running under this name and never starts one.
    if (IsMusicOn() && Plays(channel, soundName)) channel->SetVolume(volume);
}

void AudioController::PlayBgEnviromentSound(const std::string& soundName, float volume) {
    PlayAmbient(pBgSound, soundName, volume);
}

void AudioController::CheckTurnOnBgEnviromentSound(const std::string& soundName, float volume) {
    TurnOnAmbient(pBgSound, soundName, volume);
}

void AudioController::StopBgEnviromentSound() {
    StopChannel(pBgSound);
}

void AudioController::TurnOFF_BgEnviromentSound() {
    TurnOffChannel(pBgSound);
}

void AudioController::PlayBgHouseBurnSound(const std::string& soundName, float volume) {
    PlayAmbient(pBgHouseBurnSound, soundName, volume);
}

void AudioController::CheckTurnOnBgHouseBurn(const std::string& soundName, float volume) {
    TurnOnAmbient(pBgHouseBurnSound, soundName, volume);
}

void AudioController::StopBgHouseBurnSound() {
    StopChannel(pBgHouseBurnSound);
}

void AudioController::TurnOFF_BgHouseBurnSound() {
    TurnOffChannel(pBgHouseBurnSound);
}

// ---- Fire alarm ----

void AudioController::PlaySFXWarningBurnSound(const std::string& soundName, float volume) {
    // The alarm follows the sound switch, not the music one, and isn't started at all while that
    // is off. An alarm already running is kept, whatever name is asked for.
    if (!IsSoundOn() || !pSFX_WarningBurn || pSFX_WarningBurn->IsPlaying()) return;
    StartChannel(pSFX_WarningBurn, soundName, volume, true);
}

void AudioController::TurnOn_SFXWarningBurnSound(const std::string& soundName, float volume) {
    if (IsSoundOn() && Plays(pSFX_WarningBurn, soundName)) pSFX_WarningBurn->SetVolume(volume);
}

void AudioController::StopSFXWarningBurnSound() {
    StopChannel(pSFX_WarningBurn);
}

void AudioController::TurnOFF_SFXWarningBurnSound() {
    TurnOffChannel(pSFX_WarningBurn);
}

// ---- Groups ----

void AudioController::TurnOn_AllBGMusic() {
    // All three calls check the music switch, so it must be on before this is called. The music
    // starts anew, while the two loops only get their volume back.
    PlayBgMusic(SoundName::MenuBg, 0.6f);
    CheckTurnOnBgEnviromentSound(SoundName::AmbientCity, 1.0f);
    CheckTurnOnBgHouseBurn(SoundName::HouseBurn, 1.0f);
}

void AudioController::TurnOFF_AllBGMusic() {
    // The music is stopped outright, but the loops are only muted, so they can be turned up again.
    ForceStopBgMusic();
    TurnOFF_BgEnviromentSound();
    TurnOFF_BgHouseBurnSound();
}

void AudioController::StopAll() {
    // Music fades out while the loops and the alarm stop at once. One-shots already sounding play
    // to their end, because StopSFX touches only the loop channel.
    StopBgMusic();
    StopSFX();
    StopBgEnviromentSound();
    StopBgHouseBurnSound();
    StopSFXWarningBurnSound();
}

// ---- Sound effects ----

void AudioController::PlaySFX(const std::string& soundName, float volume, bool isLoop,
                              float delay) {
    if (!IsSoundOn()) return;
    const AudioClip* clip = GetAudioClip(soundName);
    if (!clip) {
        Engine::Log::Error("PlaySFX is null:: " + soundName);
    } else {
        // IsSoundFxPlaying reads this countdown. It is set before the loop and throttle checks, so
        // a call they turn away restarts it too.
        soundFxPlaying[soundName] = clip->length;
    }
    if (isLoop) {
        // The same loop asked for again runs on undisturbed, with no restart and no second report.
        if (!pRushAudio || Plays(pRushAudio, soundName)) return;
        if (clip) {
            StartChannel(pRushAudio, soundName, volume, true);  // replaces the loop before it
        } else {
            Report(soundName);  // the channel is left without a clip: silent
            pRushAudio->Stop();
        }
        return;
    }
    if (delay > 0.0f) {
        // A name not seen before starts at zero and so passes. With a delay of 0.5, a request at 0
        // s plays, one at 0.3 s is dropped and moves the end to 0.8 s, and one at 0.7 s is dropped
        // as well.
        float& quiet = soundFXDelay[soundName];
        bool throttled = quiet > 0.0f;
        quiet = delay;  // every request, played or not, restarts the quiet time
        if (throttled) return;
    }
    if (isPlayMinusTurnSound && soundName == SoundName::SwitchLight) return;
    Report(soundName);
    // Each one-shot carries its own volume, so a quiet one does not duck those still sounding.
    if (pSFXAudio && clip) pSFXAudio->PlayOneShot(clip, volume);
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle by the time the wait ends.
Engine::Routine AudioController::IPlaySFXWithDelay(std::string soundName, float volume, bool isLoop,
                                                   float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Here the delay was the wait, so 0 is passed on and the throttle is skipped. The sound switch
    // is checked now, after the wait, not when the sound was asked for.
    PlaySFX(soundName, volume, isLoop, 0.0f);
}

void AudioController::PlaySFXWithDelay(const std::string& soundName, float volume, bool isLoop,
                                       float delay) {
    Engine::Routine wait = IPlaySFXWithDelay(soundName, volume, isLoop, delay);
    StartCoroutine(std::move(wait));
}

void AudioController::StopSFX() {
    if (pRushAudio && pRushAudio->IsPlaying()) pRushAudio->Stop();
}

bool AudioController::IsSoundFxPlaying(const std::string& soundName) const {
    // Uses find, so asking about a sound never played adds no entry. The answer comes from the
    // countdown, since one-shots share a channel that can't tell them apart.
    auto it = soundFxPlaying.find(soundName);
    return it != soundFxPlaying.end() && it->second > 0.0f;
}

// True when at least one of the names is still counting down, and false for an empty list.
bool AudioController::IsSoundFxPlayings(const std::vector<std::string>& soundNames) const {
    return std::any_of(soundNames.begin(), soundNames.end(),
                       [this](const std::string& name) { return IsSoundFxPlaying(name); });
}

// ---- Vibration ----

void AudioController::PlayHaptic(Engine::HapticType kind) {
    // With haptics off the report is left out along with the vibration.
    if (!IsHapticOn()) return;
    Report(HapticName(kind));
    Engine::Haptics::Play(kind);
}

// Plays an actual light impact, so the call is felt and reported when haptics are on.
void AudioController::InitHaptic() {
    PlayHaptic(Engine::HapticType::LightImpact);
}

void AudioController::HapticSelection() {
    PlayHaptic(Engine::HapticType::Selection);
}

void AudioController::HapticTouchWall() {
    PlayHaptic(Engine::HapticType::HeavyImpact);
}
