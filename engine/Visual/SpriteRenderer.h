// A flat picture in the world, looked up by name when the renderer draws it.
#pragma once

#include <string>
#include <utility>

#include "engine/Math/Vector2.h"
#include "engine/Visual/Renderer.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
    UNJAM_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() { KeepLiveList<SpriteRenderer>(); }
    explicit SpriteRenderer(std::string spriteName, Vector2 extents = {1.0f, 1.0f})
        : sprite(std::move(spriteName)), size(extents) {
        KeepLiveList<SpriteRenderer>();
    }

    std::string sprite;        // key the renderer resolves; empty draws a plain tinted quad
    Vector2 size{1.0f, 1.0f};  // local units, centred on the object, in its x-y plane
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Engine
