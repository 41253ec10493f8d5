// Small builders shared by the templates.
#include "game/Prefabs/PrefabParts.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace PrefabParts {

using Engine::GameObject;

// Builds template parts as child objects in the parent's own scene. Glow goes through Mesh and
// Mesh through Node, so a change to placement in Node reaches all three.
GameObject& Node(GameObject& parent, const std::string& name, const Engine::Vector3& position,
                 const Engine::Vector3& euler) {
    GameObject& node = parent.GetScene().CreateGameObject(name, &parent);
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalEulerAngles(euler);
    return node;
}

Engine::MeshRenderer& Mesh(GameObject& parent, const std::string& name, Engine::PrimitiveType type,
                           const Engine::Vector3& size, const Engine::Color& color,
                           const Engine::Vector3& position, const Engine::Vector3& euler) {
    // The renderer gets its own node, so moving or turning this part leaves the parent alone;
    // callers receive the component, not the node.
    return Node(parent, name, position, euler)
        .AddComponent<Engine::MeshRenderer>(type, size, color);
}

Engine::MeshRenderer& Glow(GameObject& parent, const std::string& name, Engine::PrimitiveType type,
                           const Engine::Vector3& size, const Engine::Color& color,
                           const Engine::Vector3& position, const Engine::Vector3& euler) {
    Engine::MeshRenderer& mesh = Mesh(parent, name, type, size, color, position, euler);
    // Set afterwards because the arguments Mesh passes on carry no lighting choice.
    mesh.unlit = true;
    return mesh;
}

}  // namespace PrefabParts
