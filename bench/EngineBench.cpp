// Engine speed: one headless frame of a busy scene, and resuming a suspended step sequence.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Stands in for an actor's per-frame work: read and write its transform.
class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * Time::DeltaTime();
        transform().SetLocalPosition({angle * 0.001f, 0, 0});
    }
};

// 1,000 updating components and 100 endlessly running tweens, the size of a busy board.
void BM_HeadlessFrame(benchmark::State& state) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("Root");
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        GameObject& g = scene.CreateGameObject("Actor", &root);
        g.AddComponent<Spinner>();
        objects.push_back(&g);
    }
    for (int i = 0; i < 100; ++i) {
        Tweens::Move(objects[static_cast<size_t>(i)]->transform(), {1, 2, 0}, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    scene.Step(1.0f / 60);  // Start pass out of the way
    for (auto _ : state)
        scene.Step(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

class Host : public Component {};

Routine EveryFrame() {
    for (;;)
        co_await WaitForNextFrame();
}

// 1,000 routines waiting for the next frame; the figure is the cost of one resume.
void BM_ResumeRoutine(benchmark::State& state) {
    constexpr int kRoutines = 1000;
    Scene scene;
    Host& host = scene.CreateGameObject("Host").AddComponent<Host>();
    for (int i = 0; i < kRoutines; ++i)
        host.StartCoroutine(EveryFrame());
    FrameClock& clock = scene.Clock();
    for (auto _ : state) {
        clock.Advance(1.0f / 60);
        scene.Routines().ResumeFrameWaits();
    }
    state.counters["per_resume"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeRoutine)->Unit(benchmark::kMicrosecond);

}  // namespace
