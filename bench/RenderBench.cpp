// Drawing speed: one offscreen 540 × 960 frame of a busy 12 × 20 board with every actor kind
// under three open screens of panels, icons and texts, with the draw calls it took and the
// process's resident memory as counters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

// A screen like the game's popups: a dimmer, a rounded panel, a title, buttons with icons
// and labels, and a coin bar.
void AddScreen(Engine::Scene& scene, int order) {
    using namespace Engine;
    GameObject& root = scene.CreateGameObject("Screen" + std::to_string(order));
    root.AddComponent<Canvas>().sortingOrder = order;
    auto element = [&](GameObject& parent, Rect r) -> GameObject& {
        GameObject& g = scene.CreateGameObject("Element", &parent);
        auto& rt = g.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = r.Min();
        rt.sizeDelta = r.Size();
        return g;
    };
    float y = 300.0f + 120.0f * static_cast<float>(order);
    element(root, {0, 0, 1080, 1920}).AddComponent<Image>().color = Color(0, 0, 0, 0.2f);
    Image& panel = element(root, {90, y, 900, 1100}).AddComponent<Image>();
    panel.color = Color::Hex(0xFFF8E7);
    panel.cornerRadius = 48;
    element(root, {140, y + 900, 800, 140}).AddComponent<Text>("Level Complete!", 84).bold = true;
    for (int i = 0; i < 6; ++i) {
        GameObject& button =
            element(root, {140 + 270.0f * static_cast<float>(i % 3),
                           y + 120 + 260.0f * static_cast<float>(i / 3), 240, 200});
        Image& face = button.AddComponent<Image>();
        face.color = Color::Hex(0x3A86FF);
        face.cornerRadius = 30;
        face.icon = static_cast<ImageIcon>(1 + (i + order) % 14);
        element(button, {0, -60, 240, 60}).AddComponent<Text>("Button " + std::to_string(i), 40);
    }
    Image& bar = element(root, {140, y + 680, 800, 60}).AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.SetFillAmount(0.6f);
    bar.color = Color::Hex(0xFAC05E);
    element(root, {140, y + 760, 800, 80}).AddComponent<Text>("1,250 coins", 56);
}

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
        AddScreen(session.scene(), order);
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
