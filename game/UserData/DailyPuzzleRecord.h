// The player's days of the daily puzzle, kept in the player record: the recent days played and
// solved, and how many days were solved in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/GameData/StorageDataBase.h"
#include "game/UserData/DailyPuzzleDay.h"

class DailyPuzzleRecord : public Corvane::Utils::StorageDataBase {
public:
    // A year of days; older ones drop off so the record stays small. DaysWon keeps counting.
    static constexpr std::size_t kKeptDays = 366;

    std::vector<DailyPuzzleDay> Days;  // in the order first played, one entry per date
    std::int32_t DaysWon = 0;          // every day ever solved

    CORVANE_STORAGE_FIELDS(Days, DaysWon)

    const DailyPuzzleDay* Find(std::string_view date) const;
    bool IsWon(std::string_view date) const;
    void RecordPlay(std::string_view date);
    // True for the day's first win, the one that pays; later wins that day change nothing.
    bool RecordWin(std::string_view date);

private:
    // The day's entry, made when missing.
    DailyPuzzleDay& Day(std::string_view date);
};
