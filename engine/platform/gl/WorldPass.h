// The world as the main camera sees it: lit primitives (opaque, then outlines, then
// transparent back to front), then sprites and particles by sorting order, instanced by shape.
#pragma once

#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/Matrix4.h"
#include "engine/platform/gl/PrimitiveMeshes.h"

namespace Engine {

class Camera;
class Scene;

class WorldPass {
public:
    // One light for the whole board: from the upper left, on the camera's side, so roofs
    // facing the camera are well lit and sides read as darker.
    static constexpr Vector3 kTowardLight{-0.35f, 0.45f, -0.82f};  // normalised when used
    static constexpr float kAmbient = 0.6f;
    static constexpr float kDiffuse = 0.45f;
    // The colour a lit surface with this world normal is drawn in (what the shader computes).
    static Color Shade(const Color& base, const Vector3& worldNormal);

    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    bool Init(std::string& error);
    // Draws with depth into the bound framebuffer; returns the draw calls issued.
    int Draw(const Scene& scene, const Camera& camera, int widthPx, int heightPx);
    // Draw in two halves: gathering the frame, then drawing what was gathered.
    void Collect(const Scene& scene, const Camera& camera);
    int Submit(int widthPx, int heightPx);
    // Whether the frame gathered is the one gathered last time it was asked (it then becomes
    // the one to compare with).
    bool SameAsLast();

private:
    struct Run {
        MeshShape shape;
        size_t first;
        size_t count;
    };
    struct Sorted {
        float key1;  // sorting order (flat items) or 0
        float depth;
        size_t first;  // range in scratch_
        size_t count;
        MeshShape shape;
    };

    void CollectMeshes(const Scene& scene, const Camera& camera);
    void CollectOutlines(const Scene& scene);
    void CollectFlat(const Scene& scene, const Camera& camera);
    int DrawRuns(const std::vector<Run>& runs);
    // Appends the sorted items' instances to instances_ as runs of one shape.
    void AppendSorted(std::vector<Sorted>& items, std::vector<Run>& runs);

    GlProgram program_;
    PrimitiveMeshes meshes_;
    GLuint instanceBuffer_ = 0;
    Matrix4 viewProjection_;
    std::vector<MeshInstance> instances_;  // the frame's instances, in drawing order
    std::vector<MeshInstance> scratch_;    // unsorted instances of sorted items
    std::vector<MeshInstance> byShape_[static_cast<size_t>(MeshShape::Count)];
    std::vector<Run> opaque_, outlines_, transparent_, flat_;
    std::vector<Sorted> sortedMeshes_, sortedFlat_;
    std::vector<MeshInstance> lastInstances_;  // what SameAsLast compares with
    std::vector<size_t> lastRuns_;
    Matrix4 lastViewProjection_;
    bool ready_ = false;
};

}  // namespace Engine
