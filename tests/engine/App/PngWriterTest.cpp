// PNG files: what is written reads back pixel for pixel, and a flat frame compresses.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "engine/App/PngWriter.h"
#include "support/TempDir.h"

using namespace Engine;

namespace {

// Writes a frame with WritePng, reads it back through libpng and compares the pixels. ReadRgba
// returns an empty vector on failure and sets the size only on success, so a failed read cannot
// pass for the written frame.
std::vector<std::uint8_t> ReadRgba(const std::string& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    return pixels;
}

}  // namespace

TEST(PngWriterTest, FramesReadBackExactlyAndCompress) {
    Testing::TempDir dir;
    RgbaImage image(540, 960);
    for (int y = 0; y < image.height; ++y) {
        // The low byte is alpha. Below row 480 the top byte follows x and wraps at 256, so x = 300
        // gives 44.
        for (int x = 0; x < image.width; ++x)  // bands, a gradient and see-through corners
            image.Set(x, y, y < 480 ? 0x3366CCFFu : (static_cast<std::uint32_t>(x) << 24) | 0xFFu);
    }
    // Alpha is 0 but the colour is not, so a writer that drops the colour of invisible pixels
    // would fail.
    image.Set(0, 0, 0x11223300u);
    image.Set(539, 959, 0xFFFFFF80u);
    std::string path = (dir.path() / "frame.png").string();
    ASSERT_TRUE(WritePng(path, image));
    int width = 0, height = 0;
    EXPECT_EQ(ReadRgba(path, width, height), image.pixels);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // The raw pixels take 540 × 960 × 4 = 2,073,600 bytes; the limit is 153,600.
    EXPECT_LT(std::filesystem::file_size(path), 150u * 1024u);

    EXPECT_FALSE(WritePng((dir.path() / "no" / "such.png").string(), image));
    EXPECT_FALSE(WritePng((dir.path() / "empty.png").string(), RgbaImage(0, 0)));
}
