// Size of the screen (window) in pixels; the platform sets it, layouts and cameras read it.
#pragma once

namespace Engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    // The portrait reference layout until a window says otherwise.
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace Engine
