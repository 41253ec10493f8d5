// The daily puzzle's flow: today's map (made once a date, when first asked for), playing it the
// way a level of one map is played, and the day's coin reward on its first win, shown with the
// daily reward popup over the home screen (which asks for it when it shows).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Core/SingletonBehaviour.h"
#include "game/Managers/CalendarClock.h"
#include "game/Managers/DailyPuzzle.h"

class DailyPuzzleManager : public Engine::SingletonBehaviour<DailyPuzzleManager> {
    UNJAM_COMPONENT(DailyPuzzleManager)
public:
    using Maker =
        std::function<std::optional<DailyMap>(const CalendarClock::Date&, std::string& error)>;

    static constexpr const char* kTitle = "Daily puzzle";

    // Makes a date's map; tests hand in small ones.
    Maker maker = DailyPuzzle::Make;

    // Today's map, made on the first call of the day; null (logged) when none could be made.
    const DailyMap* TodaysMap();
    // Why today has no map; empty while it has one or has not been asked for.
    const std::string& Error() const { return error_; }
    // Today's puzzle was solved, so its reward is taken.
    bool IsSolvedToday() const;

    // Starts today's puzzle: counts the play in the player record and plays the map until the
    // way home. Without a map for today it says so in a message popup and goes home; false.
    bool Play();
    // A daily map of that date was won: the day's first win pays DailyPuzzle::kCoinReward (stored
    // at once); then home, where the reward popup shows it, or a message that it was taken.
    void OnWin(const CalendarClock::Date& date);
    // A paid win waits for the home screen's reward popup: true once per paid win.
    bool TakeWaitingReward();

private:
    static void ShowMessage(const std::string& text);

    std::optional<CalendarClock::Date> madeFor_;  // the date map_ (or error_) is for
    std::optional<DailyMap> map_;
    std::string error_;
    bool rewardWaiting_ = false;
};
