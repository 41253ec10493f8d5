// Object templates: named factories that fill a fresh object, registered once at start-up and
// instantiated by name. Values a template sets are applied before its components wake.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"

namespace Engine {

class Prefabs {
public:
    using Factory = std::function<void(GameObject& root)>;

    static void Register(const std::string& name, Factory factory);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // The object is named after the template; null (with a logged error) for unknown names.
    static GameObject* Instantiate(Scene& scene, const std::string& name,
                                   GameObject* parent = nullptr);
};

}  // namespace Engine
