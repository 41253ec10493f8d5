// Hit accessors that reach through the collider to its object.
#include "engine/Physics/RaycastHit.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"

namespace Engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace Engine
