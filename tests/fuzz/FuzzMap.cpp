// The map reader and the board build over any bytes: a board or clear reasons, never a crash.
#include <string>

#include "game/Board/BoardState.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Board::BuildState(std::string(Fuzz::Text(data, size)));
    return 0;
}
