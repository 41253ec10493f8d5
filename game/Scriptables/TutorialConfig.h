// One row of the tutorial table: where a tutorial page shows, and its kind.
#pragma once

#include <string>

#include "framework/Utils/CsvUtil.h"

struct TutorialConfig {
    int Level = 0;
    int SubLevel = 0;  // 0-based map of the level
    std::string TutorialType;

    static const Corvane::CsvFields<TutorialConfig>& CsvColumns() {
        static const auto columns = Corvane::CsvFields<TutorialConfig>()
                                        .Add("Level", &TutorialConfig::Level)
                                        .Add("SubLevel", &TutorialConfig::SubLevel)
                                        .Add("TutorialType", &TutorialConfig::TutorialType);
        return columns;
    }
};
