// The static casts find the current scene's world; a scene without colliders gets an empty one.
#include "engine/Physics/Physics.h"

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"

namespace Engine {

namespace {

// Both overloads that take no scene come through here, so a missing scene is logged in one place;
// callers must still handle the null.
Scene* CurrentScene() {
    Scene* scene = Scene::Current();
    if (!scene) Log::Error("Raycast: no current scene");
    return scene;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    Scene* scene = CurrentScene();
    if (!scene) {
        // Clears what an earlier cast left in a reused hit, matching the reset
        // PhysicsWorld::Raycast does when there is a scene.
        hit = RaycastHit{};
        return false;
    }
    return Raycast(*scene, ray, hit, maxDistance);
}

bool Physics::Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
    return scene.GetSystem<PhysicsWorld>().Raycast(ray, hit, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    Scene* scene = CurrentScene();
    // No scene and no collider in reach both give an empty vector; the logged error marks the
    // first.
    return scene ? RaycastAll(*scene, ray, maxDistance) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Ray& ray, float maxDistance) {
    return scene.GetSystem<PhysicsWorld>().RaycastAll(ray, maxDistance);
}

}  // namespace Engine
