// Steps frames until a condition holds, for tests that wait on work done off the frame loop
// (web answers); the real-time limit only guards against a hang.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Core/Scene.h"

namespace Engine::Testing {

inline bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::yield();
    }
    return true;
}

inline bool StepUntil(Engine::Scene& scene, const std::function<bool()>& done,
                      float frameSeconds = 1.0f / 60.0f,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
    return StepUntil(
        done, [&] { scene.Step(frameSeconds); }, limit);
}

}  // namespace Engine::Testing
