// The autoplay session: the game's own managers on the packaged catalogue and the player's
// saved record, with a player that always taps the car the hint would pick.
#include "app/AutoplayCommand.h"

#include "app/LevelSession.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/TargetClickable.h"
#include "game/UserData/UserDataService.h"

using nlohmann::ordered_json;

namespace {

constexpr float kMoveLimitSeconds = 20.0f;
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
            PlayMap();
            moves += movesAtStart - gameplay_->CurrentMoves;
            // The end sequence credits the map and moves the record on.
            platform_.RunFrames(30);
            if (!gameplay_->ResultGameplay) {
                won = false;
                break;
            }
        }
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
    // Taps until the map ends; returns the taps made.
    int PlayMap() {
        PuzzleCarManager& board = *gameplay_->Puzzle;
        int taps = 0;
        while (gameplay_->Status == GameStatus::Play && taps < kMaxTapsPerMap) {
            CarBehaviour* car = Pick(board);
            if (!car) break;
            if (IsLastCar(board, car)) {
                lastLevelCoins_ = user_->GetMoneyLevel() + user_->GetMoneyMap(board.GetCarInMap());
            }
            Tap(*car);
            ++taps;
            platform_.RunUntil(
                [&] {
                    return gameplay_->Status != GameStatus::Play || board.IsFinished(car) ||
                           !car->Movement->isMove;
                },
                kMoveLimitSeconds);
        }
        return taps;
    }

    // What the hint would highlight: the first vehicle that can leave; else any left.
    static CarBehaviour* Pick(PuzzleCarManager& board) {
        CarBehaviour* fallback = nullptr;
        for (CarBehaviour* car : board.ListCars) {
            if (board.IsFinished(car)) continue;
            if (board.IsCarCanPass(car)) return car;
            if (!fallback) fallback = car;
        }
        return fallback;
    }

    static bool IsLastCar(PuzzleCarManager& board, CarBehaviour* car) {
        return board.IsCarCanPass(car) && board.CarFinishCount() + 1 == board.GetCarInMap();
    }

    // A real touch through the touch router, at a point of the car that the ray reaches before
    // any neighbour (seen at a slant, a car's top can hide part of the next one).
    void Tap(CarBehaviour& car) {
        std::vector<Engine::Vector3> aims;
        if (car.clickable && car.clickable->_collider)
            aims.push_back(car.clickable->_collider->WorldCenter());
        if (car.Renderer && car.Renderer->Root)
            aims.push_back(car.Renderer->Root->transform().Position());
        if (car.Movement) {
            for (AnchorBehaviour* anchor : car.Movement->ListAnchors)
                aims.push_back(anchor->transform().Position());
        }
        Engine::Vector3 chosen = aims.empty() ? car.transform().Position() : aims.front();
        for (const Engine::Vector3& aim : aims) {
            Engine::Vector3 screen = camera_->WorldToScreenPoint(aim);
            Engine::RaycastHit hit;
            Engine::Ray ray = camera_->ScreenPointToRay(Engine::Vector2(screen.x, screen.y));
            if (!Engine::Physics::Raycast(ray, hit) || !hit.gameObject()) continue;
            auto* target = hit.gameObject()->GetComponent<TargetClickable>();
            if (target && target->Behaviour == &car) {
                chosen = aim;
                break;
            }
        }
        Engine::Vector3 screen = camera_->WorldToScreenPoint(chosen);
        platform_.Tap({screen.x, screen.y});
        platform_.RunFrames(2);
    }

    LevelSession session_;
    Engine::Scene& scene_ = session_.scene();
    Engine::HeadlessPlatform& platform_ = session_.platform();
    Engine::Camera* camera_ = &session_.Camera();
    UserDataService* user_ = &session_.User();
    GameplayManager* gameplay_ = &session_.Gameplay();
    int lastLevelCoins_ = 0;
    int played_ = 0;
    int wonCount_ = 0;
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
