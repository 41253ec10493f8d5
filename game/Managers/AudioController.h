// Music, the ambient loops, the fire alarm, sound effects and vibration, by name, honouring the
// player's music, sound and vibration switches. Every sound started is reported as a game
// "Sound" event (and every vibration as "haptic_*") and played through the engine's sources.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio/Haptics.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"

namespace Engine {
class AudioSource;
struct AudioClip;
}  // namespace Engine

// The game's sound names; the sound set is generated from the same strings.
struct SoundName {
    static constexpr const char* MenuBg = "bgm";
    static constexpr const char* EndGame_Win = "win";
    static constexpr const char* EndGame_Lose = "gameover";
    static constexpr const char* BtnPress = "button";
    static constexpr const char* AmbientCity = "Ambient_city";
    static constexpr const char* CarImpact = "sfx_car_impact";
    static constexpr const char* CarStartEngine = "sfx_car_start_engine";
    static constexpr const char* PedestrianImpact = "sfx_pedestrian_scream";
    static constexpr const char* PassLevel = "pass_lv";  // never played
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

    static constexpr std::array<const char*, 26> All = {
        MenuBg,
        EndGame_Win,
        EndGame_Lose,
        BtnPress,
        AmbientCity,
        CarImpact,
        CarStartEngine,
        PedestrianImpact,
        PassLevel,
        CarRun,
        HelicopterFly,
        DestroyRock,
        TraficLightWarning,
        HouseBurn,
        FireTruckRun,
        FireWarning,
        HelicopterReady,
        ExploreHouse,
        OpenChest,
        CountMoney,
        CashDone,
        Ting,
        CarHorn,
        SwitchLight,
        BulldozerRun,
        ContainerRun,
    };
};

class AudioController : public Engine::SingletonBehaviour<AudioController> {
    UNJAM_COMPONENT(AudioController)
public:
    // Used for the game's sounds when no sound folder is found (the game then runs silent).
    static constexpr float kClipLength = 1.0f;
    static constexpr float kFadeInFirst = 0.5f;   // music starting from silence
    static constexpr float kFadeInSwitch = 0.2f;  // music following another clip
    static constexpr float kFadeOut = 1.0f;

    // Channels; made on this object when the scene does not provide them. Music fades run on
    // real time, so they finish while the game is paused at time scale 0.
    Engine::AudioSource* pMusic = nullptr;
    Engine::AudioSource* pBgSound = nullptr;           // city ambient loop
    Engine::AudioSource* pBgHouseBurnSound = nullptr;  // burning-house ambient loop
    Engine::AudioSource* pSFX_WarningBurn = nullptr;   // fire alarm
    Engine::AudioSource* pRushAudio = nullptr;         // one looping effect at a time
    Engine::AudioSource* pSFXAudio = nullptr;          // one-shots
    // While set, "sfx_trafficswitch" requests are dropped (the traffic lights manage it).
    bool isPlayMinusTurnSound = false;
    std::unordered_map<std::string, float> soundFXDelay;    // quiet time left per name
    std::unordered_map<std::string, float> soundFxPlaying;  // play time left per name

    // ---- Music (nothing while the music switch is off) ----
    // The same clip playing: nothing. Another: it fades out, then this one fades in over 0.2 s.
    // Silence: fades in over 0.5 s.
    void PlayBgMusic(const std::string& soundName, float volume);
    // Fades out over 1 s, stops, then calls back (at once when nothing plays).
    void StopBgMusic(std::function<void()> onCompleteCallback = {});
    void ForcePlayBgMusic(const std::string& soundName, float volume);  // restarts, no fade
    void ForceStopBgMusic();
    void ForcePauseBgMusic();
    void ResumeBgMusic();

    // ---- Ambient loops: with music off they start at volume 0, so turning music on only
    // raises the volume ----
    void PlayBgEnviromentSound(const std::string& soundName, float volume);
    void CheckTurnOnBgEnviromentSound(const std::string& soundName, float volume);
    void StopBgEnviromentSound();
    void TurnOFF_BgEnviromentSound();  // keeps playing at volume 0
    void PlayBgHouseBurnSound(const std::string& soundName, float volume);
    void CheckTurnOnBgHouseBurn(const std::string& soundName, float volume);
    void StopBgHouseBurnSound();
    void TurnOFF_BgHouseBurnSound();

    // ---- Fire alarm (nothing while the sound switch is off) ----
    void PlaySFXWarningBurnSound(const std::string& soundName, float volume);
    void TurnOn_SFXWarningBurnSound(const std::string& soundName, float volume);
    void StopSFXWarningBurnSound();
    void TurnOFF_SFXWarningBurnSound();

    // ---- Groups ----
    void TurnOn_AllBGMusic();   // after the music switch went on
    void TurnOFF_AllBGMusic();  // after it went off; music stops, ambient loops go quiet
    void StopAll();             // results, failures, restart, going home

    // ---- Sound effects (nothing while the sound switch is off) ----
    // isLoop: on the loop channel, replacing another loop, never restarting the same one.
    // delay > 0 throttles: a request within delay seconds of the last one is dropped and
    // restarts the quiet time.
    void PlaySFX(const std::string& soundName, float volume = 1.0f, bool isLoop = false,
                 float delay = 0.0f);
    // Waits delay seconds of game time, then PlaySFX without throttle.
    void PlaySFXWithDelay(const std::string& soundName, float volume, bool isLoop, float delay);
    void StopSFX();  // the looping effect
    bool IsSoundFxPlaying(const std::string& soundName) const;
    bool IsSoundFxPlayings(const std::vector<std::string>& soundNames) const;

    // ---- Vibration (nothing while the vibration switch is off) ----
    void InitHaptic();       // light impact
    void HapticSelection();  // selection tick
    void HapticTouchWall();  // heavy impact
    void PlayHaptic(Engine::HapticType kind);

    // The clip of that name; null when the game has none.
    const Engine::AudioClip* GetAudioClip(const std::string& clipName) const;

    // The player's switches, read from the record at every use; on without a record service.
    static bool IsMusicOn();
    static bool IsSoundOn();
    static bool IsHapticOn();

    // Registers the clips of the sound folder once per run (see Engine::SoundFolder); without
    // a folder, the game's sound names at kClipLength, played silently.
    static void RegisterSoundClips();

    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    std::array<Engine::AudioSource**, 6> ChannelSlots();
    // Starts the clip on a channel at a volume; false (and the channel stopped) without one.
    bool StartChannel(Engine::AudioSource* channel, const std::string& soundName, float volume,
                      bool loop);
    void FadeMusic(float to, float seconds, std::function<void()> onComplete = {});
    void StartMusicFadingIn(const std::string& soundName, float volume, float seconds);
    void PlayAmbient(Engine::AudioSource* channel, const std::string& soundName, float volume);
    static void TurnOnAmbient(Engine::AudioSource* channel, const std::string& soundName,
                              float volume);
    static void TurnOffChannel(Engine::AudioSource* channel);
    void StopChannel(Engine::AudioSource* channel);
    Engine::Routine IPlaySFXWithDelay(std::string soundName, float volume, bool isLoop,
                                      float delay);
    static void Report(const std::string& name);

    bool musicStopping_ = false;  // a fade-out towards stopping is running
};
