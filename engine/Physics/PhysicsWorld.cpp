// A plain list of colliders: boards hold a few dozen tappable actors, so a linear cast is the
// cheapest thing that is always correct.
#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/BoxCollider.h"

namespace Engine {

// Clears the back pointers, so a collider that outlives the world is not left pointing at it.
PhysicsWorld::~PhysicsWorld() {
    for (BoxCollider* c : colliders_)
        c->world_ = nullptr;
}

void PhysicsWorld::Add(BoxCollider& collider) {
    // The back pointer doubles as the membership test: a second Add keeps the single entry and its
    // place in the order.
    if (collider.world_ == this) return;
    collider.world_ = this;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    // Erasing keeps the order of the rest, which decides ties between equal distances.
    std::erase(colliders_, &collider);
    if (collider.world_ == this) collider.world_ = nullptr;
}

bool PhysicsWorld::CheckRay(const Ray& ray, float maxDistance, Ray& unit) {
    // NaN needs its own test because NaN < 0 is false; zero and infinity pass.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Log::Error("Raycast: max distance must be zero or more");
        return false;
    }
    unit.origin = ray.origin;
    unit.direction = ray.direction.Normalized();
    if (unit.direction.SqrMagnitude() == 0.0f) {
        Log::Error("Raycast: the ray has no direction");
        return false;
    }
    return true;
}

// Calls onHit in list order, not by distance. A refused ray never reaches onHit, so both casts
// then report no hit. onHit must not add or remove colliders, as the loop is walking the list.
template <class OnHit>
void PhysicsWorld::Cast(const Ray& ray, float maxDistance, OnHit&& onHit) const {
    Ray unit;
    if (!CheckRay(ray, maxDistance, unit)) return;
    for (BoxCollider* c : colliders_) {
        if (c->gameObject().IsDestroyed()) continue;
        RaycastHit hit;
        if (c->Raycast(unit, maxDistance, hit)) onHit(hit);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    hit = RaycastHit{};
    Cast(ray, maxDistance, [&](const RaycastHit& h) {
        // The null test lets the first hit in, since the reset distance of 0 would beat it. Strict
        // < keeps the earlier of equals: distances 4, 2, 2 select the second.
        if (!hit.collider || h.distance < hit.distance) hit = h;
    });
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> hits;
    Cast(ray, maxDistance, [&](const RaycastHit& h) { hits.push_back(h); });
    // A stable sort keeps equal distances in list order, so the first element is the hit Raycast
    // would return.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace Engine
