// Size of the screen (window) in pixels; the platform sets it, layouts and cameras read it.
// A strip at the bottom may be reserved (a banner's): canvases lay out above it and cameras
// view above it.
#pragma once

#include <algorithm>

namespace Engine {

class Screen {
public:
    // The portrait layout the interface is drawn for, in reference units.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

    // The reserved strip in reference units (0: none); never more than half the reference
    // height, so a bad value cannot squeeze every screen away.
    static void SetReservedBottom(float referenceUnits) {
        reservedBottom_ =
            referenceUnits > 0.0f ? std::min(referenceUnits, kReferenceHeight * 0.5f) : 0.0f;
    }
    static float ReservedBottom() { return reservedBottom_; }
    // Its height in pixels at the current size, scaled as the reference layout fits the screen.
    static float ReservedBottomPixels() {
        return reservedBottom_ * std::min(width_ / kReferenceWidth, height_ / kReferenceHeight);
    }

private:
    // The portrait reference layout until a window says otherwise.
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float reservedBottom_ = 0.0f;
};

}  // namespace Engine
