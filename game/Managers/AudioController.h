// Sound effects, the ambient loops and vibration, by name. Every request is reported as a game
// "Sound" event and played through the engine's audio sources.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Audio/Haptics.h"
#include "engine/Core/SingletonBehaviour.h"

namespace Engine {
class AudioSource;
struct AudioClip;
}  // namespace Engine

// The game's sound names.
struct SoundName {
    static constexpr const char* MenuBg = "bgm";
    static constexpr const char* EndGame_Win = "win";
    static constexpr const char* EndGame_Lose = "gameover";
    static constexpr const char* BtnPress = "button";
    static constexpr const char* AmbientCity = "Ambient_city";
    static constexpr const char* CarImpact = "sfx_car_impact";
    static constexpr const char* CarStartEngine = "sfx_car_start_engine";
    static constexpr const char* PedestrianImpact = "sfx_pedestrian_scream";
    static constexpr const char* PassLevel = "pass_lv";
    static constexpr const char* CarRun = "sfx_car_run";
    static constexpr const char* HelicopterFly = "sfx_helicopter";
    static constexpr const char* DestroyRock = "sfx_destroy_rock";
    static constexpr const char* TraficLightWarning = "sfx_trafficlightwarning";
    static constexpr const char* HouseBurn = "Ambient_fire";
    static constexpr const char* FireTruckRun = "sfx_fire_truck_run";
    static constexpr const char* FireWarning = "sfx_danger_arlam";
    static constexpr const char* HelicopterReady = "sfx_helicopter_ready";
    static constexpr const char* ExploreHouse = "sfx_explode";
    static constexpr const char* OpenChest = "sfx_open_chest";
    static constexpr const char* CountMoney = "sfx_count_money";
    static constexpr const char* CashDone = "sfx_cash_done";
    static constexpr const char* Ting = "ting";
    static constexpr const char* CarHorn = "carhorn";
    static constexpr const char* SwitchLight = "sfx_trafficswitch";
    static constexpr const char* BulldozerRun = "sfx_bulldozer_run";
    static constexpr const char* ContainerRun = "sfx_container-run";
};

class AudioController : public Engine::SingletonBehaviour<AudioController> {
    UNJAM_COMPONENT(AudioController)
public:
    static constexpr float kClipLength = 1.0f;  // seconds, for clips the platform has not sized

    // Channels; made on this object when the scene does not provide them.
    Engine::AudioSource* pBgSound = nullptr;
    Engine::AudioSource* pBgHouseBurnSound = nullptr;
    Engine::AudioSource* pSFX_WarningBurn = nullptr;
    Engine::AudioSource* pRushAudio = nullptr;  // one looping effect at a time
    Engine::AudioSource* pSFXAudio = nullptr;   // one-shots
    // While set, "sfx_trafficswitch" requests are dropped (the traffic lights manage it).
    bool isPlayMinusTurnSound = false;
    std::unordered_map<std::string, float> soundFXDelay;    // quiet time left per name
    std::unordered_map<std::string, float> soundFxPlaying;  // play time left per name

    // delay > 0 throttles: requests within delay seconds of the last one are dropped and
    // restart the quiet time.
    void PlaySFX(const std::string& soundName, float volume = 1.0f, bool isLoop = false,
                 float delay = 0.0f);
    void StopSFX();  // the looping effect
    bool IsSoundFxPlaying(const std::string& soundName) const;

    void PlayBgEnviromentSound(const std::string& soundName, float volume);
    void StopBgEnviromentSound();
    void PlayBgHouseBurnSound(const std::string& soundName, float volume);
    void StopBgHouseBurnSound();
    void PlaySFXWarningBurnSound(const std::string& soundName, float volume);
    void StopSFXWarningBurnSound();

    void PlayHaptic(Engine::HapticType kind);

    // The clip of that name; null when the game has none.
    const Engine::AudioClip* GetAudioClip(const std::string& clipName) const;

    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Loop channels: keep a clip that already plays (new volume), else start it.
    void PlayLoopChannel(Engine::AudioSource* channel, const std::string& soundName, float volume,
                         bool replaceOther);
    static void Report(const std::string& name);
};
