// The stored remote configuration over any bytes.
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"
#include "tests/fuzz/FuzzInput.h"

// Hands arbitrary bytes to the configuration reader and ignores its result and error text, since a
// run looks only for crashes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Corvane::Services::FirebaseConfig config;
    std::string error;
    (void)Corvane::Services::FirebaseConfigReader::Read(std::string(Fuzz::Text(data, size)), config,
                                                        error);
    return 0;
}
