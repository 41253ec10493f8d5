// One font file opened at one pixel size: glyph metrics, kerning and each glyph's coverage
// rasterised into a cell as tall as the font. The platform picks the rasteriser (SDL_ttf on the
// desktop, stb_truetype in the browser); the text layout above it is the same everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FontFace {
public:
    // nullptr with the reason in error when the file cannot be opened at that size.
    static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Pixels: how far the pen moves and how far right of the pen the ink reaches. False when
    // the font has no such glyph.
    bool Metrics(char32_t code, int& advance, int& maxX) const;
    // The glyph's coverage, 0..255 row by row from the top, in a cell Height() tall with the
    // glyph on the font's baseline. False (and nothing written) when there is nothing to draw.
    bool Render(char32_t code, int& width, int& height, std::vector<std::uint8_t>& coverage) const;
    // Pixels added between the two glyphs.
    int Kerning(char32_t previous, char32_t code) const;
    int Height() const;    // one line of glyphs
    int LineSkip() const;  // from one baseline to the next

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
