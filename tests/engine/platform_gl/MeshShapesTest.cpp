// The unit primitive meshes: closed around the origin within unit extents, every triangle
// wound outwards (the outline pass culls by winding).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/gl/PrimitiveMeshes.h"

using namespace Engine;

TEST(MeshShapesTest, TrianglesFitTheUnitBoxAndFaceOutwards) {
    for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s) {
        auto shape = static_cast<MeshShape>(s);
        std::vector<PrimitiveMeshes::Vertex> v = PrimitiveMeshes::Triangles(shape);
        ASSERT_FALSE(v.empty()) << s;
        ASSERT_EQ(v.size() % 3, 0u) << s;
        for (size_t i = 0; i < v.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const Vector3& p = v[i + k].position;
                EXPECT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 0.5001f);
                EXPECT_NEAR(v[i + k].normal.Magnitude(), 1.0f, 1e-4f);
            }
            Vector3 cross = Vector3::Cross(v[i + 1].position - v[i].position,
                                           v[i + 2].position - v[i].position);
            Vector3 centre = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            // Outward: away from the middle of the shape (quads: toward -z, their front).
            Vector3 out = shape == MeshShape::Quad ? Vector3(0, 0, -1) : centre;
            EXPECT_GT(Vector3::Dot(cross, out), 0.0f) << "shape " << s << " triangle " << i / 3;
        }
    }
}
