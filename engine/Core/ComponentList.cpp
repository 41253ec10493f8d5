// Bookkeeping of the scene's walk lists: a component finds its entry through its slot, or by
// creation index among the few that joined late.
#include "engine/Core/ComponentList.h"

#include <algorithm>

#include "engine/Core/Component.h"

namespace Engine {

// Keeps entries sorted by creation index in two lists. Add appends a component newer than the last
// item, refills the hole an older one left, or parks it in joiners_. Remove only nulls the entry's
// pointer, so its key stays as a place to come back to. Compact later drops the holes, merges both
// lists and rewrites the slots that FindItem relies on.
long long ComponentList::KeyOf(const Component& c) {
    return c.creationIndex_;
}

ComponentList::Entry* ComponentList::FindJoiner(std::vector<Entry>& joiners, long long key) {
    auto it = std::lower_bound(joiners.begin(), joiners.end(), key,
                               [](const Entry& e, long long k) { return e.key < k; });
    return it != joiners.end() && it->key == key ? &*it : nullptr;
}

ComponentList::Entry* ComponentList::FindItem(const Component& c) {
    std::size_t slot = c.*slot_;  // stale when the component is elsewhere: keys are unique
    return slot < items_.size() && items_[slot].key == KeyOf(c) ? &items_[slot] : nullptr;
}

void ComponentList::Add(Component& c) {
    const long long key = KeyOf(c);
    if (items_.empty() || key > items_.back().key) {
        c.*slot_ = items_.size();
        items_.push_back({key, &c});
        return;
    }
    if (Entry* e = FindItem(c)) {
        e->component = &c;  // back into its own hole
        return;
    }
    if (Entry* e = FindJoiner(joiners_, key)) {
        e->component = &c;
        return;
    }
    // With items_ holding keys 2, 5 and 9, a component with key 7 can't be appended and has no
    // hole, so it goes here in key order.
    auto at = std::lower_bound(joiners_.begin(), joiners_.end(), key,
                               [](const Entry& e, long long k) { return e.key < k; });
    joiners_.insert(at, {key, &c});
    ++joinerInserts_;
}

void ComponentList::Remove(Component& c) {
    Entry* e = FindItem(c);
    if (!e) e = FindJoiner(joiners_, KeyOf(c));
    // The pointer test makes a second Remove of the same component do nothing, as its entry is
    // already null.
    if (e && e->component == &c) {
        e->component = nullptr;
        holes_ = true;
    }
}

bool ComponentList::Contains(const Component& c) const {
    auto& self = const_cast<ComponentList&>(*this);
    const Entry* e = self.FindItem(c);
    if (!e) e = FindJoiner(self.joiners_, KeyOf(c));
    return e && e->component == &c;
}

std::size_t ComponentList::Count() const {
    auto listed = [](const Entry& e) { return e.component != nullptr; };
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), listed) +
                                    std::count_if(joiners_.begin(), joiners_.end(), listed));
}

// Must not run during a Walk, which holds plain indexes into both lists and looks up its place
// again only when joinerInserts_ changes.
void ComponentList::Compact() {
    if (!holes_ && joiners_.empty()) return;
    auto hole = [](const Entry& e) { return e.component == nullptr; };
    std::erase_if(items_, hole);
    std::erase_if(joiners_, hole);
    if (!joiners_.empty()) {
        std::vector<Entry> merged;
        merged.reserve(items_.size() + joiners_.size());
        std::merge(items_.begin(), items_.end(), joiners_.begin(), joiners_.end(),
                   std::back_inserter(merged),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
        items_ = std::move(merged);
        joiners_.clear();
    }
    // Erasing and merging shift indexes, so the slots are rewritten; no entry is null here, since
    // the holes are gone.
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i].component->*slot_ = i;
    holes_ = false;
}

}  // namespace Engine
