// Test helper: random street maps with every actor kind on them, the same from the same seed.
#pragma once

#include <string>

namespace Parity {

// A 9 × 11 city of two streets each way with cars, a bulldozer, a container truck, a fire truck
// and its position, rocks, a light, pedestrians walking along a street and a helicopter pad.
// No two actors share a cell, and pedestrians walk where nothing else stands.
std::string RandomStreetMap(unsigned seed);

}  // namespace Parity
