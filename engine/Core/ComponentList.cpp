// Bookkeeping of the scene's walk lists: entries are found by creation index, so a component
// carries no place of its own.
#include "engine/Core/ComponentList.h"

#include <algorithm>

#include "engine/Core/Component.h"

namespace Engine {

long long ComponentList::KeyOf(const Component& c) {
    return c.creationIndex_;
}

ComponentList::Entry* ComponentList::Find(std::vector<Entry>& entries, long long key) {
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& e, long long k) { return e.key < k; });
    return it != entries.end() && it->key == key ? &*it : nullptr;
}

void ComponentList::Add(Component& c) {
    const long long key = KeyOf(c);
    if (items_.empty() || key > items_.back().key) {
        items_.push_back({key, &c});
        return;
    }
    for (std::vector<Entry>* entries : {&items_, &joiners_}) {
        if (Entry* e = Find(*entries, key)) {
            e->component = &c;  // back into its own hole
            return;
        }
    }
    auto at = std::lower_bound(joiners_.begin(), joiners_.end(), key,
                               [](const Entry& e, long long k) { return e.key < k; });
    joiners_.insert(at, {key, &c});
    ++joinerInserts_;
}

void ComponentList::Remove(Component& c) {
    const long long key = KeyOf(c);
    for (std::vector<Entry>* entries : {&items_, &joiners_}) {
        if (Entry* e = Find(*entries, key); e && e->component == &c) {
            e->component = nullptr;
            holes_ = true;
            return;
        }
    }
}

bool ComponentList::Contains(const Component& c) const {
    auto& self = const_cast<ComponentList&>(*this);
    for (std::vector<Entry>* entries : {&self.items_, &self.joiners_}) {
        if (Entry* e = Find(*entries, KeyOf(c)); e && e->component == &c) return true;
    }
    return false;
}

std::size_t ComponentList::Count() const {
    auto listed = [](const Entry& e) { return e.component != nullptr; };
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), listed) +
                                    std::count_if(joiners_.begin(), joiners_.end(), listed));
}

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
    holes_ = false;
}

}  // namespace Engine
