// The player's item inventory: at most one entry per item, an entry at exactly 0 removed.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/GameData/StorageDataBase.h"
#include "game/UserData/StorageItem.h"

class Storage : public Corvane::Utils::StorageDataBase {
public:
    std::vector<StorageItem> ListItems;

    CORVANE_STORAGE_FIELDS(ListItems)

    // Count of the entry for id; 0 without one.
    std::int32_t GetCountItemByID(ItemID id) const;
    // Adds value to the entry (appended when missing) and returns its new count.
    std::int32_t AddItemByID(ItemID id, std::int32_t value);
    // False without an entry. Otherwise subtracts value even past 0 (callers check the count
    // first), drops an entry left at exactly 0, and answers whether enough was held.
    bool UseItemByID(ItemID id, std::int32_t value);
};
