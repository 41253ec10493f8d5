// Window points to drawable pixels and back.
#include "engine/platform/sdl/WindowMetrics.h"

#include <cmath>

namespace Engine {

namespace {
// Both sizes are raised to at least 1 before a ratio is taken, so the divisions in both directions
// stay finite. Mouse points and touch positions count y from the top while pixel positions count
// it from the bottom, so the three position mappings flip y against the pixel height as well as
// scaling.
int AtLeastOne(int value) {
    return value > 0 ? value : 1;
}
}  // namespace

WindowMetrics WindowMetrics::Uniform(int width, int height) {
    WindowMetrics m{width, height, width, height};
    return m.Sanitized();
}

WindowMetrics WindowMetrics::Sanitized() const {
    return {AtLeastOne(windowWidth), AtLeastOne(windowHeight), AtLeastOne(pixelWidth),
            AtLeastOne(pixelHeight)};
}

Vector2 WindowMetrics::PixelsPerPoint() const {
    WindowMetrics m = Sanitized();
    return {static_cast<float>(m.pixelWidth) / static_cast<float>(m.windowWidth),
            static_cast<float>(m.pixelHeight) / static_cast<float>(m.windowHeight)};
}

Vector2 WindowMetrics::PointToPixels(int x, int y) const {
    Vector2 scale = PixelsPerPoint();
    // The half moves from the point's corner to its centre. With 960 points over 1920 pixels, y 0
    // gives 0.5 * 2 = 1, and the flip makes that 1919.
    float px = (static_cast<float>(x) + 0.5f) * scale.x;
    float py = (static_cast<float>(y) + 0.5f) * scale.y;
    return {px, static_cast<float>(Sanitized().pixelHeight) - py};
}

Vector2 WindowMetrics::NormalizedToPixels(float x, float y) const {
    WindowMetrics m = Sanitized();
    auto w = static_cast<float>(m.pixelWidth);
    auto h = static_cast<float>(m.pixelHeight);
    return {x * w, (1.0f - y) * h};
}

Vector2 WindowMetrics::PixelsToPoint(Vector2 pixels) const {
    Vector2 scale = PixelsPerPoint();
    auto h = static_cast<float>(Sanitized().pixelHeight);
    return {pixels.x / scale.x, (h - pixels.y) / scale.y};
}

WindowMetrics WindowMetrics::Resized(int newWindowWidth, int newWindowHeight) const {
    Vector2 scale = PixelsPerPoint();
    WindowMetrics m{newWindowWidth, newWindowHeight, 0, 0};
    // At 2 pixels a point, 600x800 points become 1200x1600 pixels.
    m.pixelWidth = static_cast<int>(std::lround(static_cast<float>(newWindowWidth) * scale.x));
    m.pixelHeight = static_cast<int>(std::lround(static_cast<float>(newWindowHeight) * scale.y));
    return m.Sanitized();
}

}  // namespace Engine
