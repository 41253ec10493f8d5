// Drawing speed: one offscreen 540 × 960 frame of a busy 12 × 20 board with every actor kind
// under three open screens of panels, icons and texts, with the draw calls it took and the
// process's resident memory as counters.
#include <benchmark/benchmark.h>

#include <string>

#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "bench/BenchScreens.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

void BM_RenderBusyBoard(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine::OffscreenContext> context =
        Engine::OffscreenContext::Create(kFrameWidth, kFrameHeight, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::GlRenderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchMaps::UseBenchDataFolder();
    BoardSession session;
    if (!session.LoadText(BenchMaps::EveryKind(), "EveryKind", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int order = 1; order <= 3; ++order)
        BenchScreens::AddScreen(session.scene(), order);
    renderer.Render(session.scene(), kFrameWidth, kFrameHeight);  // glyphs into the atlas
    for (auto _ : state) {
        renderer.Render(session.scene(), kFrameWidth, kFrameHeight);
        glFinish();  // count the GPU's work, not just the queueing
    }
    state.counters["drawCalls"] = renderer.LastDrawCalls();
    state.counters["rssMB"] = BenchMaps::ResidentMegabytes();
}
BENCHMARK(BM_RenderBusyBoard)->Unit(benchmark::kMillisecond);

}  // namespace
