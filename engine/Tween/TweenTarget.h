// The object a tween works on, so tweens can be stopped per object and die with it.
#pragma once

#include <cstddef>

namespace Engine {

class Component;
class GameObject;
class Transform;

// Components are stored as their Component base, the pointer the scene reports when an object
// dies, so a derived component with several bases still matches.
struct TweenTarget {
    const void* object = nullptr;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const void* p) : object(p) {}
    TweenTarget(const Component* c) : object(c) {}
    TweenTarget(const GameObject* g) : object(g) {}
    TweenTarget(const Transform* t) : object(t) {}
    TweenTarget(const Component& c) : object(&c) {}
    TweenTarget(const GameObject& g) : object(&g) {}
    TweenTarget(const Transform& t) : object(&t) {}
};

}  // namespace Engine
