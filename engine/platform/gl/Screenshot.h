// Frames of a scene rendered offscreen, with no display: as pixels or saved as a PNG file.
#pragma once

#include <optional>
#include <string>

#include "engine/App/PngWriter.h"

namespace Engine {

class Scene;

class Screenshot {
public:
    // The size tools draw at when nothing else is asked for: the phone's portrait window.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Renders the scene at w × h into one offscreen context kept for the whole process. The
    // screen size the scene had is restored afterwards, so a screenshot leaves layouts and
    // touches as they were. Nothing, with the reason in error, when GL is unavailable.
    static std::optional<RgbaImage> Capture(Scene& scene, int w, int h, std::string& error);
    static bool Save(Scene& scene, int w, int h, const std::string& png, std::string& error);
};

}  // namespace Engine
