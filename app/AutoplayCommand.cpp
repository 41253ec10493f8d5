// The autoplay session: the game's own managers and screens on the packaged catalogue and the
// player's saved record, with the shared automatic player on every map and the result and reward
// screens left through their buttons.
#include "app/AutoplayCommand.h"

#include "app/AutoplayPlayer.h"
#include "app/LevelSession.h"
#include "app/UIClick.h"
#include "engine/Core/JsonText.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "framework/GUI/GUIManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIName;
using nlohmann::ordered_json;

namespace {

constexpr int kMaxTapsPerMap = 500;

bool ParseRange(const std::string& text, int last, int& from, int& to) {
    if (text.empty()) {
        from = 1;
        to = last;
        return last >= 1;
    }
    char dash = 0;
    std::istringstream in(text);
    in >> from;
    if (in.fail()) return false;
    if (in >> dash) {
        if (dash != '-' || !(in >> to)) return false;
    } else {
        to = from;
    }
    return from >= 1 && to >= from;
}

// The screens' buttons autoplay presses, by object path from the scene root.
constexpr const char* kResultNext = "GUIRoot/ResultScreen/Panel/WinGroup/BtnNext";
constexpr const char* kResultClaim = "GUIRoot/ResultScreen/Panel/WinGroup/ClaimGroup/BtnClaim";
constexpr const char* kRewardClaim = "GUIRoot/RewardScreen/BtnClaim";
constexpr const char* kTutorialClose = "GUIRoot/TutorialPopup/Panel/BtnClose";
constexpr const char* kMessageOK = "GUIRoot/MessagePopup/Panel/BtnOK";  // a level was skipped
constexpr int kTutorialFrames = 18;           // the page is asked for 0.2 s after the map is ready
constexpr float kScreenLimitSeconds = 10.0f;  // for a screen or its button to appear
// A player looks at a screen for a moment (its count-up ends) before pressing on; the end of
// a rescue map also settles meanwhile.
constexpr int kReadFrames = 60;

class Autoplay {
public:
    int LevelCount() const { return session_.LevelCount(); }

    // Plays the player's current level to its end and leaves through its result (and reward)
    // screen the way a player does, which starts the next level; false when it could not load.
    // level is the number printed: past the catalogue's end the record stays one past its last
    // level while the replay rule picks what is played.
    bool PlayLevel(int level, std::ostream& out) {
        const long long startFrame = scene_.Clock().frameCount;
        int moves = 0;
        bool won = true;
        // The first level of a run starts like the home screen's play; later ones are already
        // loading behind the cover the last result screen opened.
        if (!started_ && !session_.LoadCurrentLevel()) return false;
        started_ = true;
        std::vector<std::string> maps;  // past the end they tell which replay level it was
        int loaded = level;             // the record's level once loaded (levels may be skipped)
        while (true) {
            if (!WaitForPlay()) return false;
            if (maps.empty()) loaded = gameplay_->LevelGameplay;
            if (const LevelMapConfig* map = gameplay_->CurrentMap()) maps.push_back(map->MapId);
            const int movesAtStart = gameplay_->CurrentMoves;
            const bool mapWon = PlayMap();
            moves += movesAtStart - gameplay_->CurrentMoves;
            // A map given up mid-play never ends, so no result screen comes.
            if (!mapWon || !WaitFor([this] { return Shown(GUIName::GUI_ResultScreenHandler); }) ||
                !gameplay_->ResultGameplay) {
                won = false;
                break;
            }
            const bool levelDone = ResultEndsLevel();
            if (!LeaveResult(levelDone)) {
                won = false;
                break;
            }
            if (levelDone) break;
        }
        for (const std::string& error : errors_)
            out << error << "\n";
        errors_.clear();
        user_->Save(true);
        ordered_json line;
        line["event"] = "LevelResult";
        line["level"] = loaded <= LevelCount() ? loaded : level;
        line["maps"] = maps;
        line["won"] = won;
        line["moves"] = moves;
        line["frames"] = scene_.Clock().frameCount - startFrame;
        line["coins"] = user_->Record()->CurrentCoin;
        line["hints"] = user_->CountItemsInStorage(ItemID::BoosterHint);
        line["helicopters"] = user_->CountItemsInStorage(ItemID::BoosterHelicopter);
        // At once, so a reader of the pipe knows which levels are done when the run ends.
        out << Engine::JsonText(line) << "\n" << std::flush;
        ++played_;
        wonCount_ += won ? 1 : 0;
        lastWon_ = won;
        return true;
    }
    bool LastWon() const { return lastWon_; }

    void SetLevel(int level) { session_.SetLevel(level); }

    Engine::Scene& scene() { return session_.scene(); }
    int Played() const { return played_; }
    int Won() const { return wonCount_; }

private:
    // The board is up and no screen (the loading cover above all) takes the touches.
    bool Playing() const {
        return gameplay_->Status == GameStatus::Play && gameplay_->Puzzle &&
               gameplay_->Puzzle->isInit && !session_.Screens().HasGUIShowed();
    }
    bool WaitForPlay() {
        auto ready = [this] {
            DismissMessage();
            return Playing();
        };
        if (!platform_.RunUntil(ready, LevelSession::kLoadLimitSeconds)) return false;
        // A map's tutorial page comes just after the map is ready and holds the clock until it
        // is read and closed; play goes on once it has gone.
        platform_.RunFrames(kTutorialFrames);
        return platform_.RunUntil(
            [this] {
                const auto tutorial = session_.Screens().Status(GUIName::GUI_TutorialPopupHandler);
                if (tutorial == Corvane::GUI::GUIStatus::Showed)
                    UIClick::Click(session_, kTutorialClose);
                DismissMessage();
                return tutorial != Corvane::GUI::GUIStatus::Showing &&
                       tutorial != Corvane::GUI::GUIStatus::Showed &&
                       tutorial != Corvane::GUI::GUIStatus::Hiding && Playing();
            },
            LevelSession::kLoadLimitSeconds);
    }
    // The note that a level which could not be built was passed over is read and closed.
    void DismissMessage() {
        if (Shown(GUIName::GUI_MessagePopupHandler)) UIClick::Click(session_, kMessageOK);
    }
    bool WaitFor(const std::function<bool()>& done) {
        return platform_.RunUntil(done, kScreenLimitSeconds);
    }
    bool Shown(int gui) const { return session_.Screens().IsShowed(gui); }
    // The result screen up is the one of a level's last map.
    bool ResultEndsLevel() const {
        const auto& params = session_.Screens().LastParameters(GUIName::GUI_ResultScreenHandler);
        const auto* data = params.empty() ? nullptr : std::any_cast<ResultScreenData>(&params[0]);
        return data && data->IsEndLevel;
    }

    // Next on a map of a level that goes on; claim on a completed level, then the reward
    // screen's claim when the level grants boosters.
    bool LeaveResult(bool levelDone) {
        if (!Press(levelDone ? kResultClaim : kResultNext)) return false;
        if (!levelDone || !Shown(GUIName::GUI_RewardScreenHandler)) return true;
        return Press(kRewardClaim);
    }

    // Waits for the button to appear, then taps it through the real input path.
    bool Press(const std::string& path) {
        if (!WaitFor([&] { return UIClick::Centre(scene_, path).has_value(); })) {
            Error("no button at " + path);
            return false;
        }
        platform_.RunFrames(kReadFrames);
        UIClick::Click(session_, path);
        return true;
    }

    void Error(const std::string& why) {
        ordered_json line;
        line["event"] = "Error";
        line["name"] = why;
        errors_.push_back(Engine::JsonText(line));
    }

    // Plays the current map with the shared player; true when it was won.
    bool PlayMap() {
        MapOutcome outcome = player_.PlayMap(kMaxTapsPerMap);
        if (!outcome.error.empty()) Error(outcome.error);
        return outcome.won;
    }

    LevelSession session_;
    AutoplayPlayer player_{session_};
    Engine::Scene& scene_ = session_.scene();
    Engine::HeadlessPlatform& platform_ = session_.platform();
    UserDataService* user_ = &session_.User();
    GameplayManager* gameplay_ = &session_.Gameplay();
    bool started_ = false;  // a level has been loaded; the screens load the ones after it
    int played_ = 0;
    int wonCount_ = 0;
    bool lastWon_ = false;
    std::vector<std::string> errors_;  // why maps were given up, printed with their level
};

}  // namespace

int RunAutoplay(const std::string& levels, std::ostream& out, std::ostream& err) {
    Autoplay session;
    int from = 0, to = 0;
    if (!ParseRange(levels, session.LevelCount(), from, to)) {
        err << "unjam autoplay: --levels wants A-B or A, with 1 <= A <= B\n";
        return 1;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = session.scene().Clock().gameTime;
    auto* user = UserDataService::Instance();
    // Past the catalogue's end every level number is the record's one past the last level.
    const int pastEnd = session.LevelCount() + 1;
    int level = user->GetLevelByUserData();
    if (level < from || level > to) {
        level = from;  // outside the range: start at A
        session.SetLevel(std::min(from, pastEnd));
    }
    while (level <= to) {
        if (!session.PlayLevel(level, out)) {
            err << "unjam autoplay: level " << level << " could not be loaded\n";
            return 1;
        }
        if (!session.LastWon()) break;  // lost: stop where the player is
        const int next = user->GetLevelByUserData();
        level = next <= session.LevelCount() ? next : level + 1;
    }
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double game = session.scene().Clock().gameTime - gameStart;
    ordered_json summary;
    summary["event"] = "Summary";
    summary["levels"] = session.Played();
    summary["won"] = session.Won();
    summary["gameSeconds"] = std::round(game * 100) / 100;
    summary["wallSeconds"] = std::round(wall * 1000) / 1000;
    summary["speedRatio"] = wall > 0 ? std::round(game / wall) : 0;
    summary["nextLevel"] = level;
    out << Engine::JsonText(summary) << "\n";
    return session.Won() == session.Played() ? 0 : 3;
}
