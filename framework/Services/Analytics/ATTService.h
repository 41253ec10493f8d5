// The operating system's tracking-permission prompt: this platform has none.
#pragma once

#include "engine/Core/SingletonBehaviour.h"

namespace Corvane::Services {

class ATTService : public Engine::SingletonBehaviour<ATTService> {
    UNJAM_COMPONENT(ATTService)
public:
    void Init() {}
};

}  // namespace Corvane::Services
