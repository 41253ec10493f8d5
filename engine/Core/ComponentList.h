// An ordered list of components that a scene walks every frame, kept in creation order.
// Removal leaves a hole so walks never shift; a component that joins behind the end waits in a
// short sorted side list until the holes are closed and the two are merged, at one point of
// the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;

class ComponentList {
public:
    // Where a component keeps its place in this list, so finding it costs nothing.
    using Slot = std::size_t Component::*;
    explicit ComponentList(Slot slot) : slot_(slot) {}

    void Add(Component& c);     // no-op when listed already
    void Remove(Component& c);  // safe for components that are not in the list
    bool Contains(const Component& c) const;
    void Compact();

    // Components listed, holes excluded.
    std::size_t Count() const;

    // Visits in creation order the components listed now and those that join during the walk
    // behind the one being visited, skipping those created at or after creationLimit (they
    // join from the next walk). visit may add and remove entries.
    template <class F>
    void Walk(long long creationLimit, F&& visit);

private:
    struct Entry {
        long long key;         // creation index
        Component* component;  // null: a hole
    };
    static Entry* FindJoiner(std::vector<Entry>& joiners, long long key);
    Entry* FindItem(const Component& c);
    static long long KeyOf(const Component& c);

    Slot slot_;  // a hint: the component's index in items_ when it is there
    std::vector<Entry> items_;
    std::vector<Entry> joiners_;  // sorted by key, all below items_.back().key
    unsigned joinerInserts_ = 0;  // walks re-find their place when this changes
    bool holes_ = false;
};

template <class F>
void ComponentList::Walk(long long creationLimit, F&& visit) {
    std::size_t i = 0, j = 0;
    long long last = -1;
    unsigned seen = joinerInserts_;
    for (;;) {
        if (seen != joinerInserts_) {  // an insertion may have shifted the side list
            seen = joinerInserts_;
            j = 0;
            while (j < joiners_.size() && joiners_[j].key <= last)
                ++j;
        }
        while (i < items_.size() && !items_[i].component)
            ++i;
        while (j < joiners_.size() && !joiners_[j].component)
            ++j;
        bool fromItems = i < items_.size();
        bool fromJoiners = j < joiners_.size();
        if (fromItems && fromJoiners) fromItems = items_[i].key < joiners_[j].key;
        if (!fromItems && !fromJoiners) return;
        Entry& next = fromItems ? items_[i++] : joiners_[j++];
        if (next.key >= creationLimit) return;  // everything after it was created later still
        last = next.key;
        visit(*next.component);
    }
}

}  // namespace Engine
