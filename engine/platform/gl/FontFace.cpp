// Fonts on SDL_ttf, whose library is started with the first font and stopped with the last.
#include "engine/platform/gl/FontFace.h"

#include <SDL2/SDL_ttf.h>

namespace Engine {

namespace {
// Each face owns one SDL_ttf font, and this count of living faces decides when the library starts
// and quits. Open raises it and the destructor lowers it, also for a face whose font failed to
// open. The other methods query the open font directly, and Render reduces a glyph to one coverage
// byte per pixel. The count has no lock, so faces must not be opened and destroyed on several
// threads at once.
int openFaces = 0;
}  // namespace

struct FontFace::Impl {
    TTF_Font* font = nullptr;
};

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize,
                                         std::string& error) {
    // A failed start leaves the count at 0, so the next Open tries again.
    if (openFaces == 0 && TTF_Init() != 0) {
        error = std::string("font library does not start: ") + TTF_GetError();
        return nullptr;
    }
    // Raised before the font is opened, to balance the destructor's decrement on failure too;
    // otherwise a failed first open would take the count to -1 and skip TTF_Quit.
    ++openFaces;
    auto impl = std::make_unique<Impl>();
    impl->font = TTF_OpenFont(path.c_str(), pixelSize);
    std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
    if (!face->impl_->font) {
        error = TTF_GetError();
        return nullptr;  // the destructor gives the library back
    }
    TTF_SetFontHinting(face->impl_->font, TTF_HINTING_LIGHT);
    return face;
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() {
    // The font has to be closed while the library is still running.
    if (impl_->font) TTF_CloseFont(impl_->font);
    if (--openFaces == 0) TTF_Quit();
}

bool FontFace::Metrics(char32_t code, int& advance, int& maxX) const {
    int minX = 0, minY = 0, maxY = 0;
    return TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY,
                              &advance) == 0;
}

bool FontFace::Render(char32_t code, int& width, int& height,
                      std::vector<std::uint8_t>& coverage) const {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(code),
                                                      SDL_Color{255, 255, 255, 255});
    // Converting to a fixed format puts alpha in the top byte of each pixel, which the shift below
    // relies on.
    SDL_Surface* surface =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    const bool drawn = surface && surface->w > 0 && surface->h > 0;
    if (drawn) {
        width = surface->w;
        height = surface->h;
        coverage.assign(static_cast<size_t>(width * height), 0);
        SDL_LockSurface(surface);
        for (int row = 0; row < height; ++row) {
            // Rows are pitch bytes apart, which can exceed width * 4, so the row start is computed
            // in bytes.
            const auto* src = reinterpret_cast<const Uint32*>(
                static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
            for (int col = 0; col < width; ++col)
                coverage[static_cast<size_t>(row * width + col)] =
                    static_cast<std::uint8_t>(src[col] >> 24);
        }
        SDL_UnlockSurface(surface);
    }
    if (surface) SDL_FreeSurface(surface);
    if (rendered) SDL_FreeSurface(rendered);
    return drawn;
}

int FontFace::Kerning(char32_t previous, char32_t code) const {
    return TTF_GetFontKerningSizeGlyphs32(impl_->font, static_cast<Uint32>(previous),
                                          static_cast<Uint32>(code));
}

int FontFace::Height() const {
    return TTF_FontHeight(impl_->font);
}

int FontFace::LineSkip() const {
    return TTF_FontLineSkip(impl_->font);
}

}  // namespace Engine
