// The screen after a vehicle has run a pedestrian over: revive for a rewarded video, or give the
// map up and choose between retrying it (free or for a video) and restarting the level.
#pragma once

#include <optional>

#include "framework/GUI/GUIBase.h"
#include "game/Cars/Pedestrian/HitPerdestrianScreenData.h"

namespace Engine {
class GameObject;
class VisualStateSwitcher;
}  // namespace Engine

class HitPerdestrianScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(HitPerdestrianScreen)
public:
    using Data = HitPerdestrianScreenData;  // from the pedestrian that was hit

    // Headline states.
    static constexpr int kReviveOffer = 0, kLostChoice = 1;
    static constexpr float kGrowSeconds = 0.5f;  // the retry buttons come in
    static constexpr const char* kTweenId = "HitPerdestrianScreen";
    static constexpr const char* kRevivePlacement = "gameplay_revive";
    static constexpr const char* kRechallengePlacement = "gameplay_rechallenge";

    Engine::VisualStateSwitcher* stateBtn = nullptr;            // the headline
    Engine::GameObject* btnGroupOpt1 = nullptr;                 // revive and decline
    Engine::GameObject* btnGroupOpt2 = nullptr;                 // retry and restart
    Engine::VisualStateSwitcher* btnRechalengeState = nullptr;  // 0 free, 1 with an ad mark
    bool isAdsForRechanlenge = false;
    std::optional<Data> data;

    // Element 0 as data (none when it is not a Data), every sound stopped, "gameover", the
    // revive offer; base show.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;

    void OnClickRevice();
    void OnClickReject();
    void OnClickReChallenge();
    void OnClickReStart();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void ShowReviveOffer();
    void Restart();
    // Hidden, then through the loading cover into the next load of the level.
    void GoOn();

    bool leaving_ = false;  // going on: further taps change nothing
};
