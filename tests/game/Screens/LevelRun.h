// Test helper: plays a level session the way a player does, through the real touches and
// buttons: waits for a map to be playable, wins it with the automatic player, presses the
// buttons of the screens that follow.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "app/AutoplayPlayer.h"
#include "app/LevelSession.h"
#include "app/UIClick.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"

namespace Engine::Testing {

class LevelRun {
public:
    static constexpr const char* kNext = "GUIRoot/ResultScreen/Panel/WinGroup/BtnNext";
    static constexpr const char* kClaim = "GUIRoot/ResultScreen/Panel/WinGroup/ClaimGroup/BtnClaim";
    static constexpr const char* kHome = "GameplayUI/GroupInfo/BtnHome";
    static constexpr const char* kPause = "GameplayUI/GroupInfo/BtnPause";
    static constexpr const char* kPlay = "GUIRoot/HomeScreen/BtnPlay";
    static constexpr float kLimit = 30.0f;

    explicit LevelRun(LevelSession& session) : s_(session) {}

    GameplayManager& Gameplay() { return s_.Gameplay(); }
    bool Shown(int gui) { return s_.Screens().IsShowed(gui); }

    // The board is up and no screen covers it; a map's tutorial page, which comes a moment
    // after the map is ready, is read and closed.
    bool WaitForPlay() {
        auto playing = [this] {
            GameplayManager& play = s_.Gameplay();
            return play.Status == GameStatus::Play && play.Puzzle && play.Puzzle->isInit &&
                   !s_.Screens().HasGUIShowed();
        };
        if (!s_.platform().RunUntil(playing, kLimit)) return false;
        s_.platform().RunFrames(18);
        return s_.platform().RunUntil(
            [&] {
                if (Shown(Corvane::GUI::GUIName::GUI_TutorialPopupHandler))
                    UIClick::Click(s_, "GUIRoot/TutorialPopup/Panel/BtnClose");
                using Corvane::GUI::GUIStatus;
                const GUIStatus tutorial =
                    s_.Screens().Status(Corvane::GUI::GUIName::GUI_TutorialPopupHandler);
                return tutorial != GUIStatus::Showing && tutorial != GUIStatus::Showed &&
                       tutorial != GUIStatus::Hiding && playing();
            },
            kLimit);
    }
    // Plays the current map to its end; true when it was won and the result screen is up.
    bool WinMap() {
        if (!WaitForPlay()) return false;
        AutoplayPlayer player(s_);
        const MapOutcome outcome = player.PlayMap();
        if (!outcome.won) {
            ADD_FAILURE() << "map not won: " << outcome.error;
            return false;
        }
        return s_.platform().RunUntil(
            [this] { return Shown(Corvane::GUI::GUIName::GUI_ResultScreenHandler); }, kLimit);
    }
    // Waits for the button, lets its screen settle, and taps it.
    bool Press(const std::string& path) {
        if (!s_.platform().RunUntil([&] { return UIClick::Centre(s_.scene(), path).has_value(); },
                                    kLimit))
            return false;
        s_.platform().RunFrames(60);
        return UIClick::Click(s_, path);
    }
    // The coins the last result screen paid for the level.
    int ResultMoney() {
        const auto& params =
            s_.Screens().LastParameters(Corvane::GUI::GUIName::GUI_ResultScreenHandler);
        if (params.empty()) return -1;
        const auto* data = std::any_cast<ResultScreenData>(&params[0]);
        return data ? data->MoneyLevel : -1;
    }
    // Wins every map left of the player's level and stops on its last result screen.
    bool WinRestOfLevel() {
        while (true) {
            if (!WinMap()) return false;
            const auto& params =
                s_.Screens().LastParameters(Corvane::GUI::GUIName::GUI_ResultScreenHandler);
            const auto* data =
                params.empty() ? nullptr : std::any_cast<ResultScreenData>(&params[0]);
            if (!data) return false;
            if (data->IsEndLevel) return true;
            if (!Press(kNext)) return false;
        }
    }

private:
    LevelSession& s_;
};

}  // namespace Engine::Testing
