// An ordered list of components that a scene walks every frame. Removal leaves a hole (the
// component remembers its place through a slot member) so walks never shift; holes are closed
// at one point of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;

class ComponentList {
public:
    using Slot = std::size_t Component::*;

    explicit ComponentList(Slot slot) : slot_(slot) {}

    void Add(Component& c);
    void Remove(Component& c);  // safe for components that are not in the list
    void Compact();

    std::size_t Size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::vector<Component*> items_;
    Slot slot_;
    bool holes_ = false;
};

}  // namespace Engine
