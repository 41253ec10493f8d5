// The autoplay session: the game's own managers on the packaged catalogue and the player's
// saved record, with the shared automatic player on every map.
#include "app/AutoplayCommand.h"

#include "app/AutoplayPlayer.h"
#include "app/LevelSession.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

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

class Autoplay {
public:
    int LevelCount() const { return session_.LevelCount(); }

    // Plays the player's current level to its end; returns false when it could not load.
    bool PlayLevel(std::ostream& out) {
        const int level = user_->GetLevelByUserData();
        const long long startFrame = scene_.Clock().frameCount;
        int moves = 0;
        bool won = true;
        while (user_->GetLevelByUserData() == level) {
            if (!session_.LoadCurrentLevel()) return false;
            const int movesAtStart = gameplay_->CurrentMoves;
            const bool mapWon = PlayMap();
            moves += movesAtStart - gameplay_->CurrentMoves;
            // The end sequence credits the map and moves the record on.
            platform_.RunFrames(30);
            // A map given up mid-play never ends, so the last map's result would still show.
            if (!mapWon || !gameplay_->ResultGameplay) {
                won = false;
                break;
            }
        }
        for (const std::string& error : errors_)
            out << error << "\n";
        errors_.clear();
        if (won) user_->PlusCoin(lastLevelCoins_);  // what the result screen's claim pays
        user_->Save(true);
        ordered_json line;
        line["event"] = "LevelResult";
        line["level"] = level;
        line["won"] = won;
        line["moves"] = moves;
        line["frames"] = scene_.Clock().frameCount - startFrame;
        line["coins"] = user_->Record()->CurrentCoin;
        out << line.dump() << "\n";
        ++played_;
        wonCount_ += won ? 1 : 0;
        return true;
    }

    void SetLevel(int level) { session_.SetLevel(level); }

    Engine::Scene& scene() { return session_.scene(); }
    int Played() const { return played_; }
    int Won() const { return wonCount_; }

private:
    // Plays the current map with the shared player; true when it was won. The claim pays what the
    // last leaver (or the fire truck on its way to the fire) makes the level worth, read before its
    // tap.
    bool PlayMap() {
        PuzzleCarManager& board = *gameplay_->Puzzle;
        player_.onBeforeTap = [this, &board](ObjectCarBehaviour& vehicle) {
            auto* car = dynamic_cast<CarBehaviour*>(&vehicle);
            if (!car || !board.IsCarCanPass(car)) return;
            bool last = board.CarFinishCount() + 1 == board.GetCarInMap();
            bool toTheFire =
                car == board.FireTruckBehaviour() && !board.ListPosFireFighting.empty();
            if (last || toTheFire) {
                lastLevelCoins_ = user_->GetMoneyLevel() + user_->GetMoneyMap(board.GetCarInMap());
            }
        };
        MapOutcome outcome = player_.PlayMap(kMaxTapsPerMap);
        if (!outcome.error.empty()) {
            ordered_json line;
            line["event"] = "Error";
            line["name"] = outcome.error;
            errors_.push_back(line.dump());
        }
        return outcome.won;
    }

    LevelSession session_;
    AutoplayPlayer player_{session_};
    Engine::Scene& scene_ = session_.scene();
    Engine::HeadlessPlatform& platform_ = session_.platform();
    UserDataService* user_ = &session_.User();
    GameplayManager* gameplay_ = &session_.Gameplay();
    int lastLevelCoins_ = 0;
    int played_ = 0;
    int wonCount_ = 0;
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
    int level = user->GetLevelByUserData();
    if (level < from || level > to) session.SetLevel(from);  // outside the range: start at A
    while (user->GetLevelByUserData() >= from && user->GetLevelByUserData() <= to) {
        int before = user->GetLevelByUserData();
        if (!session.PlayLevel(out)) {
            err << "unjam autoplay: level " << before << " could not be loaded\n";
            return 1;
        }
        if (user->GetLevelByUserData() == before) break;  // lost: stop where the player is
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
    summary["nextLevel"] = user->GetLevelByUserData();
    out << summary.dump() << "\n";
    return session.Won() == session.Played() ? 0 : 3;
}
