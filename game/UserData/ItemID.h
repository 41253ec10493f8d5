// Ids of the items the player can hold: coins and the two boosters.
#pragma once

#include <cstdint>

enum class ItemID : std::int32_t { Money = 0, BoosterHint = 1, BoosterHelicopter = 2 };
