// Writes an RGBA image as a PNG file (deflated with zlib; no image library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row from the top, 4 bytes per pixel

    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h * 4), 0) {}
    void Set(int x, int y, std::uint32_t rgba);
};

bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace Engine
