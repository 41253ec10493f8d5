// The popup shown when the moves run out: 20 more moves for a rewarded video, or the level
// again from its first map. The level stays paused while it is up.
#pragma once

#include <optional>

#include "framework/GUI/GUIBase.h"
#include "game/Managers/GameplayManager.h"

namespace Engine {
class GameObject;
}

class OutOfMovePopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(OutOfMovePopup)
public:
    using Data = OutOfMovePopupData;  // from GameplayManager.SetMoveOut; a tapped car sends none

    static constexpr const char* kAddMovePlacement = "gameplay_addmove";

    std::optional<Data> data;
    Engine::GameObject* goRetry = nullptr;    // the restart button's group
    Engine::GameObject* goAddMove = nullptr;  // the add-moves button's group

    // Element 0 as data (none when it is not a Data), "gameover", LevelOutOfMove, base show.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // The music and the fire alarm go quiet and a level in play pauses once the popup is in.
    void OnEndShowing() override;
    // The level plays again (when this popup paused it), then the base hide.
    void Hide(Corvane::GUI::GUIParams parameter = {}) override;

    // A rewarded video; when watched: music back, hidden, 20 more moves, AddMoveByAds.
    void OnClickVideoAdsAddMove();
    // An interstitial first from level 10 when one is due; then the level from its first map
    // behind the loading cover.
    void OnClickReplay();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Replay();

    bool leaving_ = false;  // a restart is under way: further taps change nothing
};
