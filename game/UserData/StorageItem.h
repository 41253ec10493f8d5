// One inventory entry of the player record: an item id and how many are held.
#pragma once

#include <cstdint>

#include "framework/GameData/StorageDataBase.h"
#include "game/UserData/ItemID.h"

class StorageItem : public Corvane::Utils::StorageDataBase {
public:
    ItemID ID = ItemID::Money;
    std::int32_t Count = 0;

    StorageItem() = default;  // for reading a stored list
    StorageItem(ItemID id, std::int32_t count) : ID(id), Count(count) {}

    CORVANE_STORAGE_FIELDS(ID, Count)
};
