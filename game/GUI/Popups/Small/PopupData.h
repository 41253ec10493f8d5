// Reads a popup's Data record from the first show parameter.
#pragma once

#include <any>
#include <optional>

#include "framework/GUI/GUITypes.h"

// The record, or empty for no parameters or a parameter of another kind.
template <class T>
std::optional<T> FirstData(const Corvane::GUI::GUIParams& parameter) {
    if (parameter.empty()) return std::nullopt;
    if (const auto* given = std::any_cast<T>(&parameter[0])) return *given;
    return std::nullopt;
}
