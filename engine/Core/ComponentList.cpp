// Slot bookkeeping of the scene's walk lists.
#include "engine/Core/ComponentList.h"

#include "engine/Core/Component.h"

namespace Engine {

void ComponentList::Add(Component& c) {
    c.*slot_ = items_.size();
    items_.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    std::size_t slot = c.*slot_;
    if (slot >= items_.size() || items_[slot] != &c) return;
    items_[slot] = nullptr;
    c.*slot_ = kAbsent;
    holes_ = true;
}

void ComponentList::Compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->*slot_ = out;
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = false;
}

}  // namespace Engine
