// Floats to and from text exactly: the shortest text that reads back as the same value, and
// correctly rounded reading, with std::from_chars' rules (no leading space or '+', no hex).
// std::to_chars / std::from_chars where the standard library has them for floating point;
// printf-style formatting and strtod where it has not (the browser build's older libc++).
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace Engine::FloatChars {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    const bool refused = text.empty() || text[0] == '+' ||
                         std::isspace(static_cast<unsigned char>(text[0])) ||
                         text.find_first_of("xX") != std::string::npos;
    char* end = nullptr;
    errno = 0;
    const T parsed = refused ? T{} : static_cast<T>(std::strtod(text.c_str(), &end));
    if (refused || end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
#endif
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value) {
    static_assert(std::is_floating_point_v<T>);
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    char text[40];
    int length = 0;
    // The fewest significant digits that read back as the same value.
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
#endif
}

}  // namespace Engine::FloatChars
