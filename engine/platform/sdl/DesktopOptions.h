// How the desktop window opens: its size in points, title, and the debug-mode figures.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct DesktopOptions {
    static constexpr int kDefaultWidth = 540;  // portrait, a quarter of the 1080 × 1920 layout
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string title = "Unjam City";
    bool debugStats = false;  // log frame time, draw calls and memory once a second

    // "WxH" (as in 540x960) into width and height; false with the reason in error, leaving
    // both unchanged, for anything else or a side outside kMinSide..kMaxSide.
    bool ParseSize(std::string_view text, std::string& error);
};

}  // namespace Engine
