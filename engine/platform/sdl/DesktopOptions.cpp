// Reading the window size option.
#include "engine/platform/sdl/DesktopOptions.h"

#include <charconv>

namespace Engine {

namespace {
// Reads a window size from text: ParseSize splits it at the first x, this helper reads each side,
// and the range is checked last. A side must be a number to its very end, so "540px" fails, as
// does one too large for an int.
bool ReadSide(std::string_view text, int& side) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool DesktopOptions::ParseSize(std::string_view text, std::string& error) {
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ReadSide(text.substr(0, x), w) ||
        !ReadSide(text.substr(x + 1), h)) {
        error = "window size wants WIDTHxHEIGHT, as in 540x960, not '" + std::string(text) + "'";
        return false;
    }
    // Also catches negative sides, which ReadSide accepts.
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
        error = "window sides must be " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + " points, not " + std::string(text);
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace Engine
