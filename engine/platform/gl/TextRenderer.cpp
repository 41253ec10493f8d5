// Glyph atlas and text layout over the platform's FontFace: each glyph is rasterised once per font
// and pixel size, its coverage kept in a single-channel atlas shared by every text of the frame.
#include "engine/platform/gl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/platform/gl/FontFace.h"

namespace Engine {

namespace {

// Turns UTF-8 strings into textured quads, one for each glyph that has an image in the atlas. A
// layout call picks a font face for the style and a bucketed pixel size, breaks the text into
// lines by summing advances, then walks the lines again to place quads. Both walks fetch glyphs
// through one cache, which rasterises and packs a glyph on first use. The atlas, its packing
// cursor and the cache belong together and are reset together, at the start of a frame, because
// quads already emitted hold atlas coordinates. Init needs a current GL context and must come
// before any layout.
constexpr int kPadding = 1;  // between glyphs, so filtering never bleeds a neighbour in

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

// Mixes both fields that equality compares. Multiplying the code first spreads neighbouring
// characters of one font apart before the xor with the pointer hash.
size_t TextRenderer::GlyphKeyHash::operator()(const GlyphKey& k) const {
    return std::hash<const void*>()(k.font) ^ (std::hash<char32_t>()(k.code) * 1000003u);
}

// Defined here rather than in the header because the map of unique_ptr<FontFace> needs the
// complete FontFace type, which the header only forward-declares.
TextRenderer::TextRenderer() = default;

// Needs the GL context that made the texture to be current; if Init never ran the name is 0 and no
// GL call is made.
TextRenderer::~TextRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Returns true even when no font is found: the interface then still draws its shapes, and Layout
// returns early through HasFont.
bool TextRenderer::Init(std::string& /*error*/) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so
    // without this line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    std::filesystem::path dir = Application::AssetsPath() / "fonts";
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / kDefaultFont, ec)) {
        defaultPath_ = (dir / kDefaultFont).string();
        // Without a bold file, bold text falls back to the regular face, so boldPath_ is set
        // whenever defaultPath_ is.
        boldPath_ = std::filesystem::is_regular_file(dir / kDefaultBoldFont, ec)
                        ? (dir / kDefaultBoldFont).string()
                        : defaultPath_;
    } else {
        Log::Error("Text: no font at " + (dir / kDefaultFont).string() + "; texts are not drawn");
    }
    return true;
}

// Call before the first Layout of a frame. Clearing the glyphs forces each one to be rasterised
// and packed again on next use, over the old texels. Doing this in the middle of a frame would
// leave earlier quads pointing at space that other glyphs have taken.
void TextRenderer::BeginFrame() {
    if (!full_) return;
    Log::Info("Text: the glyph atlas is full; starting it again");
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

int TextRenderer::SizeBucket(float pixelSize) {
    // Written as a negated comparison so that NaN also lands here and becomes 1.
    if (!(pixelSize >= 1.0f)) return 1;
    int px = static_cast<int>(std::lround(std::min(pixelSize, 512.0f)));
    if (px <= 48) return px;
    // Rounds to the nearest multiple of 4, halves upwards: 49 gives 51 / 4 * 4 = 48, and 50 gives
    // 52 / 4 * 4 = 52.
    return (px + 2) / 4 * 4;
}

std::vector<char32_t> TextRenderer::DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // Also catches a sequence cut off by the end of the text. Only one byte is skipped, so
        // decoding picks up again at the next byte that can start a character.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes.
        // For C3 A9, C3 & 1F is 3, and the loop makes it 3 << 6 | 29 = E9, which is é.
        char32_t code = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (c & 0x3F);
        }
        // Again a single byte is dropped: C3 41 yields U+FFFD and then a normal A.
        if (!ok || code > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// A bold style tries the font's own bold file, then its regular file, and only then the default
// faces.
std::string TextRenderer::FontPath(const Style& style) {
    if (style.font.empty()) return style.bold ? boldPath_ : defaultPath_;
    std::filesystem::path dir = Application::AssetsPath() / "fonts";
    std::error_code ec;
    for (const std::string& name :
         {style.font + (style.bold ? "-Bold.ttf" : ".ttf"), style.font + ".ttf"}) {
        if (std::filesystem::is_regular_file(dir / name, ec)) return (dir / name).string();
    }
    // The map serves as a set: emplace reports true only for the first insertion, so each missing
    // name is logged once.
    if (missingFonts_.emplace(style.font, "").second) {
        Log::Error("Text: no font '" + style.font + "' under " + dir.string() +
                   "; using the default font");
    }
    return style.bold ? boldPath_ : defaultPath_;
}

// Faces are cached by resolved path and size, so styles that fall back to the same file share one.
// The cache keeps ownership, and glyph keys hold the raw pointers, so a face must not be dropped
// while its glyphs are cached. Returns null if the face cannot be opened.
FontFace* TextRenderer::Font(const Style& style, int size) {
    std::string path = FontPath(style);
    auto key = std::make_pair(path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<FontFace> font = FontFace::Open(path, size, error);
    if (!font) Log::Error("Text: cannot open " + path + ": " + error);
    // A failure is remembered too, so it is reported once.
    return (fonts_[key] = std::move(font)).get();
}

// Fills the atlas in shelves, left to right and then upwards in y. After a 20 × 30 glyph at (0, 0)
// the next goes to x = 21; once a row is used up, the next shelf starts one padding beyond its
// tallest glyph, here y = 31.
bool TextRenderer::Pack(int width, int height, int& x, int& y) {
    if (width + kPadding > kAtlasSize || height + kPadding > kAtlasSize) return false;
    if (shelfX_ + width + kPadding > kAtlasSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// The reference into the map survives later insertions, but the one to pending_ is overwritten by
// the next glyph that finds no room, so use the result before asking for another glyph.
const TextRenderer::Glyph& TextRenderer::GlyphOf(FontFace* font, char32_t code) {
    GlyphKey key{font, code};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph glyph;
    int advance = 0, maxX = 0;
    if (font->Metrics(code, advance, maxX)) {
        glyph.advance = advance;
        glyph.reach = std::max(advance, maxX);
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    // While the atlas is full, new glyphs are cached with metrics only; they take up their width
    // undrawn until BeginFrame clears the cache.
    if (!IsSpace(code) && !full_ && font->Render(code, width, height, coverage)) {
        int x = 0, y = 0;
        if (!Pack(width, height, x, y)) {
            full_ = true;  // emptied at the next frame; this glyph waits until then
            pending_ = glyph;
            return pending_;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Coverage rows are tightly packed bytes. With GL's default alignment of 4, a row 13 wide
        // would be read as 16 bytes and the glyph would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                        coverage.data());
        auto size = static_cast<float>(kAtlasSize);
        glyph.width = width;
        glyph.height = height;
        glyph.u0 = static_cast<float>(x) / size;
        glyph.v0 = static_cast<float>(y) / size;
        glyph.u1 = static_cast<float>(x + width) / size;
        glyph.v1 = static_cast<float>(y + height) / size;
        glyph.drawn = true;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

float TextRenderer::Kern(FontFace* font, char32_t previous, char32_t code) {
    // Zero marks the start of a line, where there is nothing to kern against.
    if (!previous) return 0.0f;
    return static_cast<float>(font->Kerning(previous, code));
}

float TextRenderer::Advance(FontFace* font, char32_t previous, char32_t code) {
    return Kern(font, previous, code) + static_cast<float>(GlyphOf(font, code).advance);
}

void TextRenderer::Layout(const std::string& text, const Rect& rect, const Style& style,
                          std::vector<UiQuad>& out) {
    if (!HasFont() || text.empty() || !(style.pixelSize >= 1.0f)) return;
    int bucket = SizeBucket(style.pixelSize);
    FontFace* font = Font(style, bucket);
    if (!font) return;
    // Metrics are in bucket pixels, and k brings them to the requested size: 50 px uses the 52 px
    // face with k = 50 / 52.
    float k = style.pixelSize / static_cast<float>(bucket);
    std::vector<char32_t> codes = DecodeUtf8(text);

    // Lines as ranges of code points, broken at spaces when a word would pass the width.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float width = 0.0f, widthAtSpace = 0.0f;
    char32_t previous = 0;
    // Runs one step past the end so that the last line is closed by the same branch as a newline.
    // There is therefore at least one line, and a trailing newline adds an empty one.
    for (size_t i = 0; i <= codes.size(); ++i) {
        if (i == codes.size() || codes[i] == U'\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            width = 0.0f;
            previous = 0;
            continue;
        }
        char32_t c = codes[i];
        // The width test below uses the ink's right edge: with 90 already set, advance 10, reach
        // 12, no kerning and k = 1, it sees 102 and wraps in a 100-wide rectangle.
        float step = Advance(font, previous, c) * k;
        // Ink may run past the advance (a final y or f): the wrap keeps that inside too.
        float reach = width + step -
                      static_cast<float>(GlyphOf(font, c).advance - GlyphOf(font, c).reach) * k;
        if (IsSpace(c)) {
            lastSpace = i;
            widthAtSpace = width;
        } else if (style.wrap && reach > rect.width && lastSpace != SIZE_MAX) {
            // The line ends before the space, which is dropped along with its width. A word with
            // no space before it on its line is left to run over the edge.
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            lastSpace = SIZE_MAX;
            width = 0.0f;
            previous = 0;
            // The part of the word already read moves to the new line and is measured afresh,
            // since its first glyph no longer kerns against the space.
            for (size_t j = lineStart; j < i; ++j) {
                width += Advance(font, previous, codes[j]) * k;
                previous = codes[j];
            }
            step = Advance(font, previous, c) * k;
        }
        width += step;
        previous = c;
    }

    Vector2 anchor = AnchorFraction(style.alignment);
    float lineHeight = static_cast<float>(font->Height()) * k;
    float lineStep = static_cast<float>(font->LineSkip()) * k;
    float blockHeight = lineHeight + lineStep * static_cast<float>(lines.size() - 1);
    // Slides the block between the rectangle's edges: anchor.y 1 puts its top at the rectangle's
    // top, 0 its bottom at the bottom. With height 100, block 40 and anchor.y 0.5, top is 50 + 20
    // = 70 above rect.y.
    float top = rect.y + anchor.y * rect.height + (1.0f - anchor.y) * blockHeight;
    for (const Line& line : lines) {
        float pen = rect.x + anchor.x * (rect.width - line.width);
        float lineTop = top;
        if (k == 1.0f) {  // whole pixels keep unscaled glyphs sharp
            pen = std::round(pen);
            // Rounds a copy, so rounding errors do not add up from line to line.
            lineTop = std::round(lineTop);
        }
        previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = codes[i];
            pen += Kern(font, previous, c) * k;
            const Glyph& g = GlyphOf(font, c);
            if (g.drawn) {
                UiQuad q;
                q.mode = UiQuad::Mode::Glyph;
                q.pixels = {pen, lineTop - static_cast<float>(g.height) * k,
                            static_cast<float>(g.width) * k, static_cast<float>(g.height) * k};
                q.color = style.color;
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                out.push_back(q);
            }
            // Undrawn glyphs move the pen too, which keeps the placement equal to the measured
            // width.
            pen += static_cast<float>(g.advance) * k;
            previous = c;
        }
        top -= lineStep;
    }
}

}  // namespace Engine
