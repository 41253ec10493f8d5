// The player's item inventory.
#include "game/UserData/Storage.h"

#include <algorithm>

namespace {

// Finds entries by a linear search on the item id; adding, using and counting all start from it.
// The template lets const and changing callers share one search.
template <class List>
auto FindEntry(List& list, ItemID id) {
    return std::find_if(list.begin(), list.end(),
                        [id](const StorageItem& item) { return item.ID == id; });
}

}  // namespace

std::int32_t Storage::GetCountItemByID(ItemID id) const {
    auto it = FindEntry(ListItems, id);
    return it == ListItems.end() ? 0 : it->Count;
}

std::int32_t Storage::AddItemByID(ItemID id, std::int32_t value) {
    auto it = FindEntry(ListItems, id);
    if (it == ListItems.end()) {
        ListItems.emplace_back(id, value);
        return value;
    }
    it->Count += value;
    return it->Count;
}

bool Storage::UseItemByID(ItemID id, std::int32_t value) {
    auto it = FindEntry(ListItems, id);
    if (it == ListItems.end()) return false;
    // Kept because the erase below ends the use of it. Using 3 of 2 held leaves -1 and answers
    // false.
    std::int32_t before = it->Count;
    it->Count -= value;
    if (it->Count == 0) ListItems.erase(it);
    return before >= value;
}
