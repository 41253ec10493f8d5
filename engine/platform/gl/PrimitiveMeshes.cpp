// Builds the unit primitives as plain triangle lists and binds their instance attributes.
#include "engine/platform/gl/PrimitiveMeshes.h"

#include <cmath>
#include <utility>

#include "engine/Math/Mathf.h"

namespace Engine {

namespace {

constexpr int kSegments = 24;  // around round shapes: smooth enough at phone sizes
constexpr int kRings = 12;     // sphere latitude bands

using Vertex = PrimitiveMeshes::Vertex;

// Collects a flat list without indices: every three consecutive vertices form one triangle, and
// shared corners are repeated.
struct Builder {
    std::vector<Vertex> out;

    // One triangle, turned outwards whatever order the corners came in.
    void Tri(Vertex a, Vertex b, Vertex c) {
        // Only the direction of this sum matters: it stands for "outwards" when the winding is
        // tested below.
        Vector3 n = a.normal + b.normal + c.normal;
        Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-7.
        if (cross.SqrMagnitude() < 1e-12f) return;  // the poles of a sphere: nothing to draw
        if (Vector3::Dot(cross, n) < 0.0f) std::swap(b, c);
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
    // Splits along the a–c diagonal, so the corners must follow the outline; either direction will
    // do, because Tri fixes the winding.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

Vertex V(Vector3 p, Vector3 n, float u = 0.0f, float v = 0.0f) {
    return {p, n, u, v};
}

// Each face is spanned by du and dv around its centre. For axis 0 and side 1 the normal is (1, 0,
// 0) and all four corners have x = 0.5. Opposite faces wind differently here, which Tri evens out.
void Box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n, du, dv;
            if (axis == 0) n = {side, 0, 0}, du = {0, 0, 1}, dv = {0, 1, 0};
            if (axis == 1) n = {0, side, 0}, du = {1, 0, 0}, dv = {0, 0, 1};
            if (axis == 2) n = {0, 0, side}, du = {1, 0, 0}, dv = {0, 1, 0};
            Vector3 c = n * 0.5f;
            Vector3 u = du * 0.5f, v = dv * 0.5f;
            b.Quad(V(c - u - v, n, 0, 0), V(c + u - v, n, 1, 0), V(c + u + v, n, 1, 1),
                   V(c - u + v, n, 0, 1));
        }
    }
}

// A unit direction in the x-z plane: i = 6 of 24 is a quarter turn, about (0, 0, 1). Callers also
// pass i = kSegments, a full turn, which closes the ring.
Vector3 Around(int i) {
    float a = static_cast<float>(i) / kSegments * 2.0f * Mathf::PI;
    return {std::cos(a), 0.0f, std::sin(a)};
}

// A fan around the centre with its own flat normals, so the rim keeps a hard edge against the
// side. The sign of y picks the facing.
void Cap(Builder& b, float y) {
    Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    for (int i = 0; i < kSegments; ++i) {
        b.Tri(V({0, y, 0}, n), V(Around(i) * 0.5f + Vector3(0, y, 0), n),
              V(Around(i + 1) * 0.5f + Vector3(0, y, 0), n));
    }
}

void Cylinder(Builder& b) {
    for (int i = 0; i < kSegments; ++i) {
        Vector3 r0 = Around(i), r1 = Around(i + 1);
        Vector3 up{0, 0.5f, 0};
        // The radial directions double as normals, equal on both sides of a seam, so the side
        // shades as smoothly curved.
        b.Quad(V(r0 * 0.5f - up, r0), V(r1 * 0.5f - up, r1), V(r1 * 0.5f + up, r1),
               V(r0 * 0.5f + up, r0));
    }
    Cap(b, 0.5f);
    Cap(b, -0.5f);
}

void Sphere(Builder& b) {
    auto point = [](int ring, int seg) {
        // Ring 0 is the south pole (-90°), ring 6 the equator and ring 12 the north pole.
        float lat = (static_cast<float>(ring) / kRings - 0.5f) * Mathf::PI;
        Vector3 r = Around(seg) * std::cos(lat);
        Vector3 n{r.x, std::sin(lat), r.z};
        return V(n * 0.5f, n);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int seg = 0; seg < kSegments; ++seg) {
            // At a pole two corners coincide, so Tri drops one of the quad's triangles and keeps
            // the other.
            b.Quad(point(ring, seg), point(ring, seg + 1), point(ring + 1, seg + 1),
                   point(ring + 1, seg));
        }
    }
}

void Cone(Builder& b) {
    // Side normals lean up by the slope: radius 0.5 over height 1.
    for (int i = 0; i < kSegments; ++i) {
        Vector3 r0 = Around(i), r1 = Around(i + 1);
        // In radius and height the side runs along (0.5, -1); the normal (1, 0.5) is square to it,
        // as 0.5 - 0.5 = 0.
        Vector3 n0 = Vector3(r0.x, 0.5f, r0.z).Normalized();
        Vector3 n1 = Vector3(r1.x, 0.5f, r1.z).Normalized();
        // The tip has no single normal, so each segment uses the average of its two base normals.
        Vector3 apexN = (n0 + n1).Normalized();
        b.Tri(V(r0 * 0.5f + Vector3(0, -0.5f, 0), n0), V(r1 * 0.5f + Vector3(0, -0.5f, 0), n1),
              V({0, 0.5f, 0}, apexN));
    }
    Cap(b, -0.5f);
}

void QuadShape(Builder& b) {
    Vector3 n{0, 0, -1};
    b.Quad(V({-0.5f, -0.5f, 0}, n, 0, 0), V({0.5f, -0.5f, 0}, n, 1, 0), V({0.5f, 0.5f, 0}, n, 1, 1),
           V({-0.5f, 0.5f, 0}, n, 0, 1));
}

}  // namespace

std::vector<Vertex> PrimitiveMeshes::Triangles(MeshShape shape) {
    Builder b;
    switch (shape) {
        case MeshShape::Box:
            Box(b);
            break;
        case MeshShape::Cylinder:
            Cylinder(b);
            break;
        case MeshShape::Sphere:
            Sphere(b);
            break;
        case MeshShape::Cone:
            Cone(b);
            break;
        case MeshShape::Quad:
        // Count is no shape; it shares the quad's branch so that the switch names every
        // enumerator.
        case MeshShape::Count:
            QuadShape(b);
            break;
    }
    // A member is not moved implicitly on return, so std::move saves copying the list.
    return std::move(b.out);
}

// Needs the context that Build ran in to be current. Names still 0, when Build never ran, are
// skipped.
PrimitiveMeshes::~PrimitiveMeshes() {
    for (Gpu& g : meshes_) {
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
    }
}

void PrimitiveMeshes::Build(GLuint instanceBuffer) {
    instanceBuffer_ = instanceBuffer;
    for (size_t i = 0; i < meshes_.size(); ++i) {
        // The index doubles as the shape, so MeshShape must stay numbered from 0 without gaps,
        // with Count last.
        std::vector<Vertex> vertices = Triangles(static_cast<MeshShape>(i));
        Gpu& g = meshes_[i];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        // Only the enabling and the once-per-instance step are fixed here; the pointers for 3 to 8
        // depend on the first instance, so Draw sets them.
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.vertices = static_cast<GLsizei>(vertices.size());
    }
    glBindVertexArray(0);
}

void PrimitiveMeshes::Draw(MeshShape shape, size_t first, size_t count) const {
    if (count == 0) return;
    const Gpu& g = meshes_[static_cast<size_t>(shape)];
    glBindVertexArray(g.vao);
    // The vertex array does not remember this binding, and glVertexAttribPointer takes its buffer
    // from it, so it must precede the calls below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // ES 3.0 has no base instance, so the attribute offsets pick the first instance.
    auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // An instance is 24 floats, 96 bytes: first = 10 gives base 960, and matrix column 2 then
    // starts at 992.
    size_t base = first * sizeof(MeshInstance);
    // A 4 × 4 matrix attribute takes four consecutive locations, one per column, here 3 to 6.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    // Reads four floats from scale, so the fourth is flags; the two fields must stay adjacent.
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, scale)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertices, static_cast<GLsizei>(count));
}

}  // namespace Engine
