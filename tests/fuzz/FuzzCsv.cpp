// The CSV reader over any bytes, with both tables' columns, loose and strict.
#include "framework/Utils/CsvUtil.h"
#include "game/Scriptables/LevelConfigParse.h"
#include "game/Scriptables/TutorialConfig.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    (void)Corvane::LoadObjectsFromText(text, LevelConfigParse::CsvColumns(), false);
    (void)Corvane::LoadObjectsFromText(text, TutorialConfig::CsvColumns(), true);
    return 0;
}
