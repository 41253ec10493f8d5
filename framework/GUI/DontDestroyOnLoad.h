// Keeps an object across scene changes, once per name: the copy that comes with a newly
// loaded scene destroys itself.
#pragma once

#include <map>
#include <string>

#include "engine/Core/Component.h"

namespace Engine {
class GameObject;
}

namespace Corvane::GUI {

class DontDestroyOnLoad final : public Engine::Component {
    UNJAM_COMPONENT(DontDestroyOnLoad)
public:
    // The kept object of each name.
    static const std::map<std::string, Engine::GameObject*>& Cache() { return CacheMap(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<std::string, Engine::GameObject*>& CacheMap();

    std::string cachedAs_;  // the name this object was entered under; empty for a copy
};

}  // namespace Corvane::GUI
