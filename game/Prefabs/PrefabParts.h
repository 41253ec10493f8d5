// Small builders shared by the templates: named child nodes and primitive parts under them.
#pragma once

#include <string>

#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Visual/MeshRenderer.h"

namespace Engine {
class GameObject;
}

namespace PrefabParts {

// Quarter turns that point a round primitive's own axis (local y) along other axes.
inline constexpr Engine::Vector3 kAlongZ{90, 0, 0};
inline constexpr Engine::Vector3 kAlongBackZ{-90, 0, 0};
inline constexpr Engine::Vector3 kAlongX{0, 0, -90};
inline constexpr Engine::Vector3 kAlongBackX{0, 0, 90};

// A child node at a local position and rotation (Euler degrees).
Engine::GameObject& Node(Engine::GameObject& parent, const std::string& name,
                         const Engine::Vector3& position = {}, const Engine::Vector3& euler = {});

// A lit primitive on a child node of its own.
Engine::MeshRenderer& Mesh(Engine::GameObject& parent, const std::string& name,
                           Engine::PrimitiveType type, const Engine::Vector3& size,
                           const Engine::Color& color, const Engine::Vector3& position = {},
                           const Engine::Vector3& euler = {});

// The same, drawn flat without lighting: lamps, glows and marks that must keep their colour.
Engine::MeshRenderer& Glow(Engine::GameObject& parent, const std::string& name,
                           Engine::PrimitiveType type, const Engine::Vector3& size,
                           const Engine::Color& color, const Engine::Vector3& position = {},
                           const Engine::Vector3& euler = {});

}  // namespace PrefabParts
