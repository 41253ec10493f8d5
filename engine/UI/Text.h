// A text label; the renderer sets it in the named font inside the element's rectangle.
#pragma once

#include <string>
#include <utility>

#include "engine/UI/Graphic.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

class Text final : public Graphic {
    UNJAM_COMPONENT(Text)
public:
    Text() = default;
    explicit Text(std::string content, float size = 40.0f)
        : text(std::move(content)), fontSize(size) {}

    std::string text;        // UTF-8
    std::string font;        // empty for the game's default font
    float fontSize = 40.0f;  // reference units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width; off lets them run over
};

}  // namespace Engine
