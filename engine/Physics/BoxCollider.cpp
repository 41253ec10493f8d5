// The slab test runs along the box's own axes in world space, so rotated, scaled and even flat
// (zero-size) boxes are handled the same way.
#include "engine/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

BoxCollider::BoxCollider(const BoxCollider& other)
    : Component(other), center_(other.center_), size_(other.size_) {}

BoxCollider::~BoxCollider() {
    if (world_) world_->Remove(*this);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error("BoxCollider on '" + gameObject().Name() +
                   "': negative size, using its magnitude");
    }
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
}

Vector3 BoxCollider::WorldCenter() const {
    return transform().TransformPoint(center_);
}

Vector3 BoxCollider::WorldHalfExtents() const {
    Vector3 s = Vector3::Scale(transform().LossyScale(), size_) * 0.5f;
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform::Frame& frame = transform().WorldFrame();
    const Vector3 center = center_ == Vector3::Zero() ? frame.position : frame.Apply(center_);
    const Vector3 toCenter = center - ray.origin;
    const Vector3 half = WorldHalfExtents();
    // A board has hundreds of boxes and a ray passes near a few: one that misses the sphere
    // around a box misses the box, and that test needs none of its axes.
    if (float speed2 = ray.direction.SqrMagnitude(); speed2 > 0.0f) {
        Vector3 offLine =
            toCenter - ray.direction * (Vector3::Dot(toCenter, ray.direction) / speed2);
        if (offLine.SqrMagnitude() > half.SqrMagnitude() * 1.0001f + 1e-6f) return false;
    }
    const Quaternion& rotation = frame.rotation;
    const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(),
                             rotation * Vector3::Forward()};
    float enter = -PhysicsWorld::Infinity;
    float exit = PhysicsWorld::Infinity;
    Vector3 normal;
    for (int i = 0; i < 3; ++i) {
        float offset = Vector3::Dot(axes[i], toCenter);  // centre along this axis
        float speed = Vector3::Dot(axes[i], ray.direction);
        if (std::fabs(speed) < 1e-9f) {
            // Parallel to this pair of faces: inside the slab for good, or never.
            if (std::fabs(offset) > half[i]) return false;
            continue;
        }
        float entry = (offset - half[i] * Mathf::Sign(speed)) / speed;
        float leave = (offset + half[i] * Mathf::Sign(speed)) / speed;
        if (entry > enter) {
            enter = entry;
            normal = axes[i] * -Mathf::Sign(speed);
        }
        exit = std::min(exit, leave);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;  // behind the origin
    bool inside = enter < 0.0f;
    float distance = inside ? 0.0f : enter;
    if (distance > maxDistance) return false;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = inside ? -ray.direction : normal;
    return true;
}

void BoxCollider::OnEnable() {
    scene().GetSystem<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace Engine
