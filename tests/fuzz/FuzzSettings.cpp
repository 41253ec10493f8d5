// A player's settings.json over any bytes, merged over an empty shipped file.
#include "framework/Services/Settings/ServiceSettings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Corvane::Services::ServiceSettings::Read(R"({"developer":{"accessCode":"1"}})",
                                                   Fuzz::Text(data, size));
    return 0;
}
