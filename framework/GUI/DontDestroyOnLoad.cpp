// The survive-scene-loads marker and its name cache.
#include "framework/GUI/DontDestroyOnLoad.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace Corvane::GUI {

std::map<std::string, Engine::GameObject*>& DontDestroyOnLoad::CacheMap() {
    static std::map<std::string, Engine::GameObject*> cache;
    return cache;
}

void DontDestroyOnLoad::Awake() {
    Engine::GameObject& self = gameObject();
    if (!self.Parent()) scene().DontDestroyOnLoad(self);
    auto& cache = CacheMap();
    if (cache.contains(self.Name())) {
        scene().Destroy(&self);
        return;
    }
    cachedAs_ = self.Name();
    cache[cachedAs_] = &self;
}

void DontDestroyOnLoad::OnDestroy() {
    // A destroyed keeper frees its name (a scene torn down, or the object removed on purpose).
    auto& cache = CacheMap();
    auto it = cache.find(cachedAs_);
    if (!cachedAs_.empty() && it != cache.end() && it->second == &gameObject()) cache.erase(it);
}

}  // namespace Corvane::GUI
