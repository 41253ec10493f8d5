// The scene's colliders and the ray casts against them. Colliders join while enabled on an
// active object and leave when disabled, deactivated or destroyed, so no pointer here dangles.
#pragma once

#include <limits>
#include <vector>

#include "engine/Core/SceneSystem.h"
#include "engine/Math/Ray.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class BoxCollider;

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene) : SceneSystem(scene) {}
    ~PhysicsWorld() override;

    // The nearest collider the ray enters within maxDistance; hit is reset when nothing is
    // found. A box around the ray's origin is hit at distance 0 (BoxCollider::Raycast).
    // Objects already queued for destruction are not hit. Equal distances go to the collider
    // enabled first.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity) const;
    // Every collider the ray enters within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity) const;

    // Colliders that can be hit, in the order they were enabled.
    const std::vector<BoxCollider*>& Colliders() const { return colliders_; }

private:
    friend class BoxCollider;

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // Logs and refuses a ray without a direction or a negative or NaN distance; else gives
    // the ray with its direction made unit length.
    static bool CheckRay(const Ray& ray, float maxDistance, Ray& unit);
    template <class OnHit>
    void Cast(const Ray& ray, float maxDistance, OnHit&& onHit) const;

    std::vector<BoxCollider*> colliders_;
};

}  // namespace Engine
