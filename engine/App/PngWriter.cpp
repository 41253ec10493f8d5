// PNG files through libpng, compressed with its adaptive row filters.
#include "engine/App/PngWriter.h"

#include <png.h>

namespace Engine {

void RgbaImage::Set(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t at = static_cast<size_t>((y * width + x) * 4);
    for (int i = 0; i < 4; ++i)
        pixels[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(rgba >> (24 - 8 * i));
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width * image.height * 4)) {
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(),
                                           image.width * 4, nullptr) != 0;
    png_image_free(&png);
    return written;
}

}  // namespace Engine
