// Draws a scene with OpenGL ES 3.0 into the bound framebuffer: world meshes, sprites, particles
// and outlines through the main camera, then the interface canvases in draw order.
#pragma once

#include <memory>
#include <string>

#include "engine/Math/Color.h"

namespace Engine {

class Scene;

class GlRenderer {
public:
    // What the frame is cleared to before anything is drawn: a soft, pale sage cream.
    static constexpr Color kBackgroundColor = Color::Hex(0xEEF1E6);

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL ES 3.0 (or GL 3.3 core) context; compiles the shaders and builds the
    // primitive meshes and the font atlas. False with the reason in error; Render then draws
    // nothing. Text needs a font under the assets folder; without one text is skipped (logged).
    bool Init(std::string& error);
    bool IsReady() const;

    // Draws one frame of widthPx × heightPx pixels into the framebuffer bound now. Sets
    // Screen::SetSize(widthPx, heightPx) first, so cameras that follow the screen, canvas
    // layouts and touches all agree with what is drawn; the size stays set after the frame.
    void Render(Scene& scene, int widthPx, int heightPx);
    // The same, unless the frame would come out as the last one this drew (same size, same
    // world instances, same interface quads): then nothing is drawn and it returns false, so a
    // window can keep showing what it shows.
    bool RenderIfChanged(Scene& scene, int widthPx, int heightPx);

    // GL draw calls issued by the last Render (logged each frame in debug mode).
    int LastDrawCalls() const;

private:
    bool Draw(Scene& scene, int widthPx, int heightPx, bool always);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
