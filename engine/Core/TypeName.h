// Readable class names (without namespaces) for log lines and generated object names.
#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace Engine
