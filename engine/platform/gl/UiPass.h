// The interface canvases, back to front: images (rounded, filled, with icons) and texts, and
// the sprites and particles of screens between them by sorting order, all in one dynamic
// vertex buffer drawn with a single call against the glyph atlas.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/TextRenderer.h"
#include "engine/platform/gl/UiQuad.h"

namespace Engine {

class Canvas;
class GameObject;
class Image;
class Renderer;
class Scene;
class Text;

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string& error);
    // Draws every visible canvas over what is in the framebuffer; returns the draw calls.
    int Draw(const Scene& scene, int widthPx, int heightPx);

    // The icon colour over a fill: white on dark fills, a dark ink on light ones.
    static Color IconInk(const Color& fill);

private:
    void Visit(const GameObject& object, const Canvas& canvas, bool isRoot);
    void AddImage(const Image& image, const Canvas& canvas);
    void AddText(const Text& text, const Canvas& canvas);
    // A screen's sprite or particles, as discs and rectangles in screen space.
    void AddEffect(const Renderer& effect, const Canvas& canvas);
    void CollectEffects(const Scene& scene);
    void Upload();

    GlProgram program_;
    TextRenderer text_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    struct Effect {
        const Renderer* renderer;
        const Canvas* canvas;
    };
    std::vector<Effect> effects_;  // this frame's screen effects, by sorting order
    std::vector<UiQuad> quads_;
    std::vector<float> vertices_;
    std::vector<unsigned> indices_;
    bool ready_ = false;
};

}  // namespace Engine
