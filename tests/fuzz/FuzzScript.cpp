// The script reader over any bytes.
#include <string>
#include <vector>

#include "app/ScriptLine.h"
#include "tests/fuzz/FuzzInput.h"

// Hands arbitrary bytes to the script parser and ignores its result and the errors it collects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    (void)ScriptLine::ParseScript(std::string(Fuzz::Text(data, size)), errors);
    return 0;
}
