// Shared by the fuzz targets: the input as text, and the log kept quiet so a run measures the
// readers rather than the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Core/Log.h"

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
