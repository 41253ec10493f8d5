// The map reader over any bytes: a map or a clear error, never a crash.
#include <string>

#include "game/Managers/TileMap.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)TileMap::Parse(std::string(Fuzz::Text(data, size)), error);
    return 0;
}
