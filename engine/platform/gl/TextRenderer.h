// Sets texts in the shipped font: glyphs rasterised once per font and pixel size into one
// atlas texture, laid out with wrapping and alignment inside a rectangle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UI/Rect.h"
#include "engine/UI/TextAnchor.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/UiQuad.h"

namespace Engine {

class FontFace;

class TextRenderer {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr const char* kDefaultFont = "OpenSans-Regular.ttf";
    static constexpr const char* kDefaultBoldFont = "OpenSans-Bold.ttf";

    struct Style {
        std::string font;  // file stem under assets/fonts; empty for the default
        bool bold = false;
        float pixelSize = 16.0f;  // the size on screen, after the canvas scale
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        Color color;
    };

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Creates the atlas texture and finds the shipped fonts. A missing font is logged and
    // leaves HasFont false (texts are then skipped).
    bool Init(std::string& error);
    bool HasFont() const { return !defaultPath_.empty(); }
    GLuint Texture() const { return texture_; }

    // Starts a frame: an atlas that filled up last frame is emptied and refilled from now on.
    void BeginFrame();
    // Appends the glyph quads of text (UTF-8) set inside rect (pixels, y up).
    void Layout(const std::string& text, const Rect& rect, const Style& style,
                std::vector<UiQuad>& out);

    // Pixel sizes fonts are opened at: exact up to 48 px, then steps of 4, so a few sizes
    // serve every window while text stays sharp.
    static int SizeBucket(float pixelSize);
    // Code points of UTF-8 text; malformed bytes become U+FFFD.
    static std::vector<char32_t> DecodeUtf8(const std::string& text);

private:
    struct Glyph {
        int width = 0;  // the rasterised cell, line height tall
        int height = 0;
        int advance = 0;
        int reach = 0;  // how far right of the pen the ink goes
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool drawn = false;  // whitespace and failed glyphs only advance
    };
    struct GlyphKey {
        FontFace* font;
        char32_t code;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const;
    };

    FontFace* Font(const Style& style, int size);
    std::string FontPath(const Style& style);
    const Glyph& GlyphOf(FontFace* font, char32_t code);
    bool Pack(int width, int height, int& x, int& y);
    float Kern(FontFace* font, char32_t previous, char32_t code);
    float Advance(FontFace* font, char32_t previous, char32_t code);

    GLuint texture_ = 0;
    std::string defaultPath_;
    std::string boldPath_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
    std::map<std::string, std::string> missingFonts_;  // named fonts reported once
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    Glyph pending_;  // what a glyph that found no room advances by until the atlas is emptied
};

}  // namespace Engine
