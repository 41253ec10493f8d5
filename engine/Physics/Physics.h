// Static ray casts against the current scene's colliders, the way game code picks objects.
#pragma once

#include <vector>

#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

class Scene;

class Physics {
public:
    static constexpr float Infinity = PhysicsWorld::Infinity;

    // See PhysicsWorld::Raycast. Without a current scene: a logged error and no hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity);
    static bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit,
                        float maxDistance = Infinity);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity);
    static std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray,
                                              float maxDistance = Infinity);
};

}  // namespace Engine
