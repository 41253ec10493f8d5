// Audio: channels, clip look-up, throttling and the reports of every sound and vibration.
#include "game/Managers/AudioController.h"

#include <algorithm>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "game/Managers/GameEvents.h"

using Engine::AudioClip;
using Engine::AudioClips;
using Engine::AudioSource;

namespace {

constexpr const char* kAllSounds[] = {
    SoundName::MenuBg,
    SoundName::EndGame_Win,
    SoundName::EndGame_Lose,
    SoundName::BtnPress,
    SoundName::AmbientCity,
    SoundName::CarImpact,
    SoundName::CarStartEngine,
    SoundName::PedestrianImpact,
    SoundName::PassLevel,
    SoundName::CarRun,
    SoundName::HelicopterFly,
    SoundName::DestroyRock,
    SoundName::TraficLightWarning,
    SoundName::HouseBurn,
    SoundName::FireTruckRun,
    SoundName::FireWarning,
    SoundName::HelicopterReady,
    SoundName::ExploreHouse,
    SoundName::OpenChest,
    SoundName::CountMoney,
    SoundName::CashDone,
    SoundName::Ting,
    SoundName::CarHorn,
    SoundName::SwitchLight,
    SoundName::BulldozerRun,
    SoundName::ContainerRun,
};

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

bool Plays(const AudioSource* channel, const std::string& soundName) {
    return channel && channel->IsPlaying() && channel->clip && channel->clip->name == soundName;
}

}  // namespace

void AudioController::Awake() {
    SingletonBehaviour::Awake();
    if (!IsRegisteredInstance()) return;
    // The game's sound list: sizes the platform already knows are kept.
    for (const char* name : kAllSounds) {
        if (!AudioClips::Has(name)) AudioClips::Register(name, kClipLength);
    }
    for (AudioSource** channel :
         {&pBgSound, &pBgHouseBurnSound, &pSFX_WarningBurn, &pRushAudio, &pSFXAudio}) {
        if (!*channel) *channel = &gameObject().AddComponent<AudioSource>();
    }
    pBgSound->loop = pBgHouseBurnSound->loop = pSFX_WarningBurn->loop = true;
}

void AudioController::Update() {
    float dt = Engine::Time::DeltaTime();
    for (auto* timers : {&soundFXDelay, &soundFxPlaying}) {
        for (auto& [name, left] : *timers)
            left = std::max(0.0f, left - dt);
    }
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

void AudioController::PlaySFX(const std::string& soundName, float volume, bool isLoop,
                              float delay) {
    const AudioClip* clip = GetAudioClip(soundName);
    if (!clip) {
        Engine::Log::Error("PlaySFX is null:: " + soundName);
    } else {
        soundFxPlaying[soundName] = clip->length;
    }
    if (isLoop) {
        if (Plays(pRushAudio, soundName)) return;
        PlayLoopChannel(pRushAudio, soundName, volume, true);
        return;
    }
    if (delay > 0.0f) {
        float& quiet = soundFXDelay[soundName];
        bool throttled = quiet > 0.0f;
        quiet = delay;
        if (throttled) return;
    }
    if (isPlayMinusTurnSound && soundName == SoundName::SwitchLight) return;
    Report(soundName);
    if (pSFXAudio && clip) {
        pSFXAudio->SetVolume(volume);
        pSFXAudio->PlayOneShot(clip);
    }
}

void AudioController::StopSFX() {
    if (pRushAudio && pRushAudio->IsPlaying()) pRushAudio->Stop();
}

bool AudioController::IsSoundFxPlaying(const std::string& soundName) const {
    auto it = soundFxPlaying.find(soundName);
    return it != soundFxPlaying.end() && it->second > 0.0f;
}

void AudioController::PlayLoopChannel(AudioSource* channel, const std::string& soundName,
                                      float volume, bool replaceOther) {
    if (!channel) return;
    if (Plays(channel, soundName)) {
        channel->SetVolume(volume);
        return;
    }
    if (channel->IsPlaying() && !replaceOther) return;  // another loop keeps the channel
    Report(soundName);
    const AudioClip* clip = GetAudioClip(soundName);
    if (!clip) return;
    channel->loop = true;
    channel->clip = clip;
    channel->SetVolume(volume);
    channel->Play();
}

void AudioController::PlayBgEnviromentSound(const std::string& soundName, float volume) {
    PlayLoopChannel(pBgSound, soundName, volume, false);
}

void AudioController::StopBgEnviromentSound() {
    if (pBgSound) pBgSound->Stop();
}

void AudioController::PlayBgHouseBurnSound(const std::string& soundName, float volume) {
    PlayLoopChannel(pBgHouseBurnSound, soundName, volume, false);
}

void AudioController::StopBgHouseBurnSound() {
    if (pBgHouseBurnSound) pBgHouseBurnSound->Stop();
}

void AudioController::PlaySFXWarningBurnSound(const std::string& soundName, float volume) {
    if (!pSFX_WarningBurn || pSFX_WarningBurn->IsPlaying()) return;
    PlayLoopChannel(pSFX_WarningBurn, soundName, volume, false);
}

void AudioController::StopSFXWarningBurnSound() {
    if (pSFX_WarningBurn) pSFX_WarningBurn->Stop();
}

void AudioController::PlayHaptic(Engine::HapticType kind) {
    Report(HapticName(kind));
    Engine::Haptics::Play(kind);
}

void AudioController::RemapReferences(const Engine::CloneMap& map) {
    for (AudioSource** channel :
         {&pBgSound, &pBgHouseBurnSound, &pSFX_WarningBurn, &pRushAudio, &pSFXAudio}) {
        *channel = map.Remap(*channel);
    }
}
