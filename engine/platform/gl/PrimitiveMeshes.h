// The unit primitive meshes on the GPU (box, cylinder, sphere, cone, quad), each drawn many
// times per call with per-instance placement and colour.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Math/Vector3.h"
#include "engine/platform/gl/GlHeaders.h"

namespace Engine {

// Shapes with a mesh of their own; capsules are drawn as a cylinder and two spheres.
enum class MeshShape { Box, Cylinder, Sphere, Cone, Quad, Count };

// Per-instance data, laid out as the mesh shader's attributes 3 to 8.
struct MeshInstance {
    float model[16];  // column-major placement, size and scale included
    float color[4];
    float scale[3];  // the model's axis scales, to bring normals back to unit length
    float flags;     // normal pass: 1 unlit, +2 round (discs); outline pass: width in pixels
};

class PrimitiveMeshes {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        float u = 0.0f;
        float v = 0.0f;
    };

    PrimitiveMeshes() = default;
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // Uploads every shape; instances are read from instanceBuffer.
    void Build(GLuint instanceBuffer);
    // Draws count instances of shape starting at instance first of the bound instance buffer.
    void Draw(MeshShape shape, size_t first, size_t count) const;

    // Unit shapes centred on the origin, extents 1 (round ones: diameter 1 across x and z,
    // height 1 along y; the quad in the x-y plane facing -z). Triangles turn so that the cross
    // product of their edges points outwards.
    static std::vector<Vertex> Triangles(MeshShape shape);

private:
    struct Gpu {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertices = 0;
    };
    std::array<Gpu, static_cast<size_t>(MeshShape::Count)> meshes_{};
    GLuint instanceBuffer_ = 0;
};

}  // namespace Engine
