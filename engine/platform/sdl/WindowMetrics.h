// The window's size in points (what the mouse reports) and in drawable pixels (what GL draws and
// the game's touches use), and the mappings between them with the y axis flipped.
#pragma once

#include "engine/Math/Vector2.h"

namespace Engine {

struct WindowMetrics {
    int windowWidth = 540;  // points, origin top-left
    int windowHeight = 960;
    int pixelWidth = 540;  // drawable pixels; larger than the points on a high-DPI screen
    int pixelHeight = 960;

    // A window of the same size in points and pixels; non-positive sizes become 1.
    static WindowMetrics Uniform(int width, int height);
    // Sizes below 1 (a minimised window can report 0) become 1, so the ratios stay finite.
    WindowMetrics Sanitized() const;

    Vector2 PixelsPerPoint() const;
    // The centre of the pixel under the window point, origin bottom-left.
    Vector2 PointToPixels(int x, int y) const;
    // A touch position normalised 0..1 over the window from its top-left corner.
    Vector2 NormalizedToPixels(float x, float y) const;
    // The window point (top-left origin, fractional) over a pixel position; inverse of the above.
    Vector2 PixelsToPoint(Vector2 pixels) const;
    // The same window at a new size in points, keeping the pixels-per-point ratio until the
    // real drawable size is known.
    WindowMetrics Resized(int newWindowWidth, int newWindowHeight) const;
};

}  // namespace Engine
