// Fonts on stb_truetype (Debian's libstb-dev), sized and laid out as SDL_ttf does on the
// desktop: the pixel size is the em, a glyph's cell is ascent to descent tall with the glyph on
// the baseline.
#include "engine/platform/gl/FontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine {

// Open reads the whole file into memory, works out the scale from font units to pixels and rounds
// the line measures once; the other methods only read that state. A character is first turned into
// a glyph index, where 0 means the font lacks it. Render builds on Metrics, so a cell is at least
// as wide as the advance that Metrics reports.
struct FontFace::Impl {
    std::vector<unsigned char> data;  // stb_truetype reads the font from here
    stbtt_fontinfo info{};
    float scale = 1.0f;
    int ascent = 0;  // pixels above the baseline
    int height = 0;
    int lineSkip = 0;

    int Glyph(char32_t code) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(code)); }
};

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize,
                                         std::string& error) {
    // The font info keeps a raw pointer into data, so data must not be changed or reallocated
    // after stbtt_InitFont.
    auto impl = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and ends in the same error as one that is no
    // font.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "not a font file";
        return nullptr;
    }
    impl->scale = stbtt_ScaleForMappingEmToPixels(&impl->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    // Ascent and descent are rounded up separately so that neither side loses ink. With a scale of
    // 1/64, ascent 1900 gives 30, descent -500 gives 8, and the height is 38.
    impl->ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * impl->scale));
    const int below = static_cast<int>(std::ceil(static_cast<float>(-descent) * impl->scale));
    impl->height = impl->ascent + below;
    impl->lineSkip =
        static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * impl->scale));
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

bool FontFace::Metrics(char32_t code, int& advance, int& maxX) const {
    const int glyph = impl_->Glyph(code);
    // The outputs are left untouched when the font has no such glyph.
    if (glyph == 0) return false;
    int advanceUnits = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advanceUnits, &bearing);
    advance = static_cast<int>(std::lround(static_cast<float>(advanceUnits) * impl_->scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, impl_->scale, impl_->scale, &x0, &y0, &x1, &y1);
    maxX = x1;
    return true;
}

bool FontFace::Render(char32_t code, int& width, int& height,
                      std::vector<std::uint8_t>& coverage) const {
    const int glyph = impl_->Glyph(code);
    int advance = 0, maxX = 0;
    // A space has metrics but no ink, so Metrics succeeds for it while Render returns false.
    if (!Metrics(code, advance, maxX) || stbtt_IsGlyphEmpty(&impl_->info, glyph)) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, impl_->scale, impl_->scale, &x0, &y0, &x1, &y1);
    // The cell starts at the pen, or left of it for ink that reaches back.
    const int left = std::min(0, x0);
    // With advance 10 and ink from -2 to 11, left is -2 and the cell is 13 wide.
    width = std::max(advance, x1) - left;
    height = impl_->height;
    if (width <= 0 || height <= 0) return false;
    coverage.assign(static_cast<size_t>(width * height), 0);
    const int top = impl_->ascent + y0;  // y0 is negative above the baseline
    // The rounded ink box can be larger than the cell, so the copied width and height are cut to
    // what fits.
    const int glyphWidth = std::min(x1 - x0, width - (x0 - left));
    const int glyphHeight = std::min(y1 - y0, height - std::max(0, top));
    if (glyphWidth <= 0 || glyphHeight <= 0) return true;
    // The glyph is drawn at its full box size first, since stb_truetype writes the whole box; only
    // the part inside the cell is copied.
    std::vector<std::uint8_t> ink(static_cast<size_t>((x1 - x0) * (y1 - y0)));
    stbtt_MakeGlyphBitmap(&impl_->info, ink.data(), x1 - x0, y1 - y0, x1 - x0, impl_->scale,
                          impl_->scale, glyph);
    for (int row = 0; row < glyphHeight; ++row) {
        const int y = top + row;
        // Rows above the top of the cell are dropped, or the copy would start before the buffer.
        if (y < 0) continue;
        std::copy_n(ink.begin() + static_cast<std::ptrdiff_t>(row * (x1 - x0)), glyphWidth,
                    coverage.begin() + static_cast<std::ptrdiff_t>(y * width + (x0 - left)));
    }
    return true;
}

int FontFace::Kerning(char32_t previous, char32_t code) const {
    const int kern =
        stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(previous), impl_->Glyph(code));
    // The kerning comes in font units; a negative result pulls the pair together.
    return static_cast<int>(std::lround(static_cast<float>(kern) * impl_->scale));
}

int FontFace::Height() const {
    return impl_->height;
}

int FontFace::LineSkip() const {
    return impl_->lineSkip;
}

}  // namespace Engine
