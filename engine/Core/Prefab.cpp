// The template registry is process-wide; the game registers its templates at start-up.
#include "engine/Core/Prefab.h"

#include <map>

#include "engine/Core/Log.h"

namespace Engine {

namespace {
// Keeps factories by name and builds objects from them through Scene::Build, which puts off waking
// until the factory has run. The map is a function-local static, so it exists from its first use,
// even during static initialisation.
std::map<std::string, Prefabs::Factory>& Registry() {
    static std::map<std::string, Prefabs::Factory> registry;
    return registry;
}
}  // namespace

void Prefabs::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Registry()[name] = std::move(factory);
}

bool Prefabs::Has(const std::string& name) {
    return Registry().count(name) != 0;
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    // Names come out sorted, as the map orders its keys.
    for (auto& [name, factory] : Registry())
        names.push_back(name);
    return names;
}

GameObject* Prefabs::Instantiate(Scene& scene, const std::string& name, GameObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("No object template named '" + name + "'");
        return nullptr;
    }
    return &scene.Build(name, parent, it->second);
}

}  // namespace Engine
