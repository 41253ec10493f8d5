// An oriented box for picking: centre and size in the object's local space, carried through the
// object's world position, rotation and scale. Switched on and off with SetEnabled.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Ray.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;

class BoxCollider final : public Component {
    UNJAM_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);  // a copy joins the world when it is enabled
    ~BoxCollider() override;

    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    const Vector3& Size() const { return size_; }
    // Negative sizes are logged and taken as their magnitude.
    void SetSize(const Vector3& size);

    // The box in world space: centre, unit axes (the object's rotated x, y, z) and half sizes.
    Vector3 WorldCenter() const;
    Vector3 WorldHalfExtents() const;

    // Casts against this box alone, whether enabled or not. A ray whose origin lies inside the
    // box hits at distance 0, at its origin, with the normal facing back along the ray: picking
    // from inside a box still picks it. direction must be unit length.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    // The collider is in the scene's PhysicsWorld exactly while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  // set while registered
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

}  // namespace Engine
