// Test helper: the managers a test's scene holds. Instance() never makes a manager, so a test
// makes the ones the code under it reaches, the way a session does (GameManagers makes the
// game's whole set): MakeManagers<A, B>(scene) makes A, then B, keeping one that exists, and
// gives back the last.
#pragma once

#include "engine/Core/Scene.h"

namespace Engine::Testing {

template <class First, class... Rest>
auto& MakeManagers(Scene& scene) {
    auto& first = First::Create(scene);
    if constexpr (sizeof...(Rest) == 0) {
        return first;
    } else {
        return MakeManagers<Rest...>(scene);
    }
}

}  // namespace Engine::Testing
