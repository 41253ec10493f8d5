// The compact text of a JSON value with any invalid UTF-8 replaced by U+FFFD: names and lines
// from outside (scripts, maps, file names) may hold any byte, and the writer's default is to
// throw on one.
#pragma once

#include <string>

namespace Engine {

template <class Json>
std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
