// The daily puzzle's days in the player record.
#include "game/UserData/DailyPuzzleRecord.h"

#include <algorithm>
#include <string>

namespace {

// Looks days up by a linear search on their date text. Find and IsWon only read, while RecordPlay
// and RecordWin go through Day, which adds a missing date and drops the oldest entries to make
// room.
template <class List>
auto FindDay(List& days, std::string_view date) {
    return std::find_if(days.begin(), days.end(),
                        [date](const DailyPuzzleDay& day) { return day.Date == date; });
}

}  // namespace

const DailyPuzzleDay* DailyPuzzleRecord::Find(std::string_view date) const {
    auto it = FindDay(Days, date);
    return it == Days.end() ? nullptr : &*it;
}

bool DailyPuzzleRecord::IsWon(std::string_view date) const {
    const DailyPuzzleDay* day = Find(date);
    return day && day->Won;
}

DailyPuzzleDay& DailyPuzzleRecord::Day(std::string_view date) {
    if (auto it = FindDay(Days, date); it != Days.end()) return *it;
    if (Days.size() >= kKeptDays) {
        // One more than the surplus, to leave room for the new day: at 366 entries it is 1,
        // leaving 365.
        const auto excess = static_cast<std::ptrdiff_t>(Days.size() - kKeptDays + 1);
        Days.erase(Days.begin(), Days.begin() + excess);
    }
    // The reference holds only until Days next grows or shrinks.
    DailyPuzzleDay& day = Days.emplace_back();
    day.Date = std::string(date);
    return day;
}

void DailyPuzzleRecord::RecordPlay(std::string_view date) {
    ++Day(date).Plays;
}

bool DailyPuzzleRecord::RecordWin(std::string_view date) {
    DailyPuzzleDay& day = Day(date);
    // Keeps DaysWon at one count per date.
    if (day.Won) return false;
    day.Won = true;
    ++DaysWon;
    return true;
}
