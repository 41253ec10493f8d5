// Delayed work for the SDK implementations, run on the main thread by the current scene's frame
// loop on real time (so a paused game still lets an ad load or an answer arrive).
#pragma once

#include <functional>
#include <vector>

#include "engine/Core/SceneSystem.h"

namespace Corvane::Services {

class SdkScheduler : public Engine::SceneSystem {
public:
    explicit SdkScheduler(Engine::Scene& scene) : SceneSystem(scene) {}

    // Runs work once seconds of real time have passed, at the Events stage of a later frame of
    // the current scene (never inside this call). Without a scene the work is dropped, logged.
    static void After(float seconds, std::function<void()> work);
    // Work waiting in the current scene.
    static std::size_t Pending();

    void OnFrameStage(Engine::FrameStage stage) override;

private:
    struct Job {
        double due = 0.0;
        std::function<void()> work;
    };
    std::vector<Job> jobs_;
};

}  // namespace Corvane::Services
