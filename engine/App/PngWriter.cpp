// PNG chunks with CRC-32 around the pixels, deflated by zlib.
#include "engine/App/PngWriter.h"

#include <zlib.h>
#include <array>
#include <fstream>

namespace {

// Builds a PNG in memory and writes it out in one go. Rows gain a filter byte, are deflated as one
// block, and are wrapped with the header and end mark in chunks that each carry a checksum. The
// checksum is inverted on entry and exit, so passing an earlier result as crc continues it over
// more data.
std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            // Each entry is the remainder of one byte value after eight shifts. For n = 128, seven
            // shifts bring the bit down to 1 and the eighth leaves 0xEDB88320.
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG stores integers with the highest byte first, whatever the machine's order: 13 becomes 0, 0,
// 0, 13.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body. The type must
// have at least four characters, as exactly four are copied. An empty body is valid and gives
// length 0.
void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

namespace Engine {

// Red sits in the top byte: 0x11223344 is stored as 11, 22, 33, 44. Points outside the image are
// ignored, so callers may draw past the edges. In an image 10 wide, (3, 2) starts at byte (2 * 10
// + 3) * 4 = 92.
void RgbaImage::Set(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t at = static_cast<size_t>((y * width + x) * 4);
    for (int i = 0; i < 4; ++i)
        pixels[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(rgba >> (24 - 8 * i));
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    std::vector<std::uint8_t> raw;  // each row: filter byte 0, then the pixels
    size_t rowBytes = static_cast<size_t>(image.width * 4);
    for (int y = 0; y < image.height; ++y) {
        // Filter 0 means the row is stored unchanged. A 2 x 2 image therefore gives 2 * (1 + 8) =
        // 18 raw bytes.
        raw.push_back(0);
        auto row =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // This is the upper limit for the deflated size. compress2 reads it as the room available and
    // replaces it with the size used, hence the resize afterwards.
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> zlib(packed);
    if (compress2(zlib.data(), &packed, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    zlib.resize(packed);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed, so this one test covers opening as well as
    // writing.
    return static_cast<bool>(out);
}

}  // namespace Engine
