// A procedural primitive drawn at the object's transform: boxes, cylinders, spheres and so on.
#pragma once

#include "engine/Math/Vector3.h"
#include "engine/Visual/Renderer.h"

namespace Engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Cone, Quad, Capsule };

class MeshRenderer final : public Renderer {
    UNJAM_COMPONENT(MeshRenderer)
public:
    MeshRenderer() { KeepLiveList<MeshRenderer>(); }
    explicit MeshRenderer(PrimitiveType type, Vector3 extents = Vector3::One(),
                          Color tint = Color::White())
        : primitive(type), size(extents) {
        color = tint;
        KeepLiveList<MeshRenderer>();
    }

    PrimitiveType primitive = PrimitiveType::Box;
    // Full extents in local units before the transform's scale. Round shapes take x as the
    // diameter and y as the height; a quad lies in the local x-y plane facing -z.
    Vector3 size = Vector3::One();
    bool unlit = false;  // flat colour without lighting, for glows and markers
};

}  // namespace Engine
