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
    // Draw in two halves: gathering the canvases' quads, then drawing them.
    void Collect(const Scene& scene);
    int Submit(int widthPx, int heightPx);
    // Whether the quads gathered are those gathered last time it was asked (they then become
    // the ones to compare with).
    bool SameAsLast();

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
    std::vector<float> lastVertices_;  // what SameAsLast compares with
    std::vector<unsigned> lastIndices_;
    bool ready_ = false;
};

}  // namespace Engine
