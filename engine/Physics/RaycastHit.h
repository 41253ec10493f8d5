// What a ray cast found: the collider, where the ray entered it and how far along the ray.
#pragma once

#include "engine/Math/Vector3.h"

namespace Engine {

class BoxCollider;
class GameObject;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;  // null when nothing was hit
    Vector3 point;                    // world position where the ray enters the box
    Vector3 normal;                   // unit world normal of the face entered
    float distance = 0.0f;            // world units from the ray's origin to point

    // The object and transform of the collider, or null without a hit.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace Engine
