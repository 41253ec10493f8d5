// Today's map, its play as an extra map, and the once-a-day reward.
#include "game/Managers/DailyPuzzleManager.h"

#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "framework/GUI/GUIManager.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/GUI/Popups/Pause/DialogPopup.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;

// Keeps one map per calendar date and carries it from request to reward. Play fetches the map
// through TodaysMap, records the play and hands the game service a copy with a win callback. That
// callback leads to OnWin, which pays, saves, reports the event and returns home. The
// rewardWaiting_ flag then passes a paid win to whoever calls TakeWaitingReward first.
const DailyMap* DailyPuzzleManager::TodaysMap() {
    const CalendarClock::Date today = CalendarClock::Today();
    if (madeFor_ != today) {
        // Set before the attempt, so a failure is remembered too and the maker is not run again
        // until the date changes.
        madeFor_ = today;
        error_.clear();
        map_ = maker ? maker(today, error_) : std::nullopt;
        if (!map_) {
            if (error_.empty()) error_ = "no map maker";
            Engine::Log::Error("DailyPuzzle: " + error_);
        }
    }
    // Points into map_, so it holds only until a call on a later date replaces the map.
    return map_ ? &*map_ : nullptr;
}

bool DailyPuzzleManager::IsSolvedToday() const {
    const UserDataService* user = UserDataService::Instance();
    return user && user->Record()->DailyPuzzle.IsWon(CalendarClock::Text(CalendarClock::Today()));
}

bool DailyPuzzleManager::Play() {
    GameService* service = GameService::Instance();
    const DailyMap* daily = TodaysMap();
    if (!daily || !service) {
        if (service) service->ShowGUIHome();
        ShowMessage("Today's puzzle could not be made. A new one comes tomorrow!");
        return false;
    }
    if (UserDataService* user = UserDataService::Instance()) {
        user->Record()->DailyPuzzle.RecordPlay(CalendarClock::Text(daily->date));
        user->Save(true);
    }
    ExtraMap extra;
    extra.config = daily->config;
    extra.mapText = daily->mapText;
    extra.title = kTitle;
    extra.theme = daily->theme;
    // The date is captured by value: a game begun before midnight and won after it still counts
    // for the day its map belongs to.
    extra.onWin = [this, date = daily->date] { OnWin(date); };
    service->PlayExtraMap(std::move(extra));
    return true;
}

void DailyPuzzleManager::OnWin(const CalendarClock::Date& date) {
    UserDataService* user = UserDataService::Instance();
    // Without a user record nothing is paid, and the win is then handled like a repeat.
    const bool pays = user && user->Record()->DailyPuzzle.RecordWin(CalendarClock::Text(date));
    if (pays) user->PlusCoin(DailyPuzzle::kCoinReward);
    if (user) user->Save(true);  // the reward is kept even if the app stops under the popup

    GameEvent event;
    event.event = "DailyPuzzleWon";
    event.name = CalendarClock::Text(date);
    event.fields = {{"coins", std::to_string(pays ? DailyPuzzle::kCoinReward : 0)}};
    GameEvents::Emit(std::move(event));

    // Set before the home screen is shown, so the flag is ready when that screen asks for it.
    rewardWaiting_ = pays;
    ScreenFlow::ThroughLoading([pays] {
        if (GameService* service = GameService::Instance()) service->ShowGUIHome();
        if (!pays) {
            ShowMessage("Solved again! Today's reward is already yours; come back tomorrow.");
        }
    });
}

bool DailyPuzzleManager::TakeWaitingReward() {
    // Reading clears the flag, so a second call returns false.
    return std::exchange(rewardWaiting_, false);
}

void DailyPuzzleManager::ShowMessage(const std::string& text) {
    if (auto* screens = GUIManager::Instance())
        screens->ShowGUI(GUIName::GUI_MessagePopupHandler,
                         {DialogPopup::Data{0, kTitle, text, nullptr, nullptr, nullptr}});
}
