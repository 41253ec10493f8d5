// One calendar day of the daily puzzle in the player record: how often it was started and
// whether it was solved (which paid that day's reward).
#pragma once

#include <cstdint>
#include <string>

#include "framework/GameData/StorageDataBase.h"

class DailyPuzzleDay : public Corvane::Utils::StorageDataBase {
public:
    std::string Date;  // "2026-12-26"
    std::int32_t Plays = 0;
    bool Won = false;

    CORVANE_STORAGE_FIELDS(Date, Plays, Won)
};
