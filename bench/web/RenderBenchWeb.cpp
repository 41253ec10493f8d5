// BM_RenderBusyBoard in the browser: the same 12 x 20 board with every actor kind under three
// open screens, drawn into the page's 540 x 960 canvas on WebGL 2. Prints the mean frame time
// after a warm-up.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/BoardSession.h"
#include "bench/BenchMaps.h"
#include "bench/BenchScreens.h"
#include "engine/App/Application.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/web/WebPlatform.h"

namespace {

constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;
constexpr int kWarmUpFrames = 5;
constexpr int kFrames = 60;

// Waits for the frame to be drawn: WebGL's glFinish only flushes, while reading a pixel back
// waits for the GPU process (here the software rasteriser) to finish the frame.
void WaitForFrame() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

}  // namespace

int main() {
    Engine::Application::SetAssetsPath(Engine::WebPlatform::kAssetsDir);
    std::string error;
    Engine::GlRenderer renderer;
    if (!Engine::WebPlatform::CreateCanvasContext(error) || !renderer.Init(error)) {
        std::printf("BM_RenderBusyBoard failed: %s\n", error.c_str());
        return 1;
    }
    BoardSession session;
    if (!session.LoadText(BenchMaps::EveryKind(), "EveryKind", error)) {
        std::printf("BM_RenderBusyBoard failed: %s\n", error.c_str());
        return 1;
    }
    for (int order = 1; order <= 3; ++order)
        BenchScreens::AddScreen(session.scene(), order);
    for (int i = 0; i < kWarmUpFrames; ++i) {  // glyphs into the atlas, shaders warmed up
        renderer.Render(session.scene(), kFrameWidth, kFrameHeight);
        WaitForFrame();
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < kFrames; ++i)
        renderer.Render(session.scene(), kFrameWidth, kFrameHeight);
    WaitForFrame();
    const double perFrame = (emscripten_get_now() - start) / kFrames;
    std::printf("BM_RenderBusyBoard %.1f ms per frame over %d frames, %d draw calls\n", perFrame,
                kFrames, renderer.LastDrawCalls());
    return 0;
}
