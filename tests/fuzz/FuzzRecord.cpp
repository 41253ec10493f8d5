// The stored player record over any bytes: read, repaired into range, written back.
#include "game/UserData/UserData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserData record =
        Corvane::Utils::StorageDataBase::FromJSonString<UserData>(Fuzz::Text(data, size));
    record.Repair();
    (void)record.ToJSonString();
    return 0;
}
