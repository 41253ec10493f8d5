// Delayed SDK work on the frame loop.
#include "framework/Services/Sdk/SdkScheduler.h"

#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"

namespace Corvane::Services {

void SdkScheduler::After(float seconds, std::function<void()> work) {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) {
        Engine::Log::Error("SdkScheduler: no scene to run delayed work; dropped");
        return;
    }
    // A zero, negative or NaN delay counts as zero, so due never lies in the past: at 10.0 s, a
    // delay of 2 gives 12.0 and a delay of -1 gives 10.0.
    const double due = Engine::Time::RealtimeSinceStartup() + (seconds > 0.0f ? seconds : 0.0f);
    scene->GetSystem<SdkScheduler>().jobs_.push_back({due, std::move(work)});
}

std::size_t SdkScheduler::Pending() {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return 0;
    SdkScheduler* self = scene->FindSystem<SdkScheduler>();
    // Null means this scene has no scheduler yet, which counts as no waiting work.
    return self ? self->jobs_.size() : 0;
}

void SdkScheduler::OnFrameStage(Engine::FrameStage stage) {
    if (stage != Engine::FrameStage::Events || jobs_.empty()) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    // Work may schedule more work: take the due jobs out first.
    std::vector<Job> due;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    // Work that calls After adds to jobs_, not to due, so a job that reschedules itself with no
    // delay waits for the next Events stage. Jobs run in the order they were queued, not by due
    // time.
    for (Job& job : due)
        job.work();
}

}  // namespace Corvane::Services
