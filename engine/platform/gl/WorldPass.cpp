// World drawing: gathers the frame's instances per shape, uploads them in one buffer and
// draws each pass as a few instanced calls.
#include "engine/platform/gl/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"
#include "engine/platform/gl/EffectLook.h"

namespace Engine {

namespace {

// Turns a scene seen by a camera into a few instanced draw calls, in two halves. Collect gathers
// meshes, outlines, sprites and particles into the one array instances_, with four lists of runs
// that index it by shape, first and count. Submit uploads that array and draws the lists in the
// order opaque, outlines, transparent, flat. SameAsLast may be asked between the two, to learn
// whether drawing is needed. Until Init has succeeded, both halves do nothing.
constexpr float kFlagUnlit = 1.0f;
// The flags add up, and the fragment shader takes them apart again: 0 is lit, 1 unlit, and 3 unlit
// and round.
constexpr float kFlagRound = 2.0f;

// Gives fixed decimals, as in 0.600000, so the shader reads a float literal; GLSL ES does not turn
// an integer into a float by itself.
std::string Num(float v) {
    return std::to_string(v);
}

// The normal is divided by the squared scale because the model matrix multiplies by the scale once
// more, which leaves the division by scale that normals need: scale (2, 1, 1) takes (1, 1, 0) to
// (0.5, 1, 0) before turning. The floor of 1e-12 avoids dividing by a zero scale. For outlines
// iScaleFlags.w is a width in pixels: 4 on a viewport 1000 wide moves the edge by 4 * 2 / 1000 =
// 0.008, and the factor clip.w cancels the later perspective divide.
std::string VertexSource() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iScaleFlags;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uOutline;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out float vFlags;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 s2 = max(iScaleFlags.xyz * iScaleFlags.xyz, vec3(1e-12));
    vec3 n = mat3(model) * (aNormal / s2);
    vNormal = length(n) > 0.0 ? normalize(n) : vec3(0.0, 0.0, -1.0);
    vec4 clip = uViewProjection * model * vec4(aPosition, 1.0);
    if (uOutline > 0.0) {
        // Push the silhouette out by a fixed number of pixels, whatever the distance.
        vec4 clipN = uViewProjection * vec4(vNormal, 0.0);
        vec2 dir = clipN.xy - clip.xy * clipN.w / clip.w;
        if (length(dir) > 1e-6) dir = normalize(dir);
        clip.xy += dir * iScaleFlags.w * 2.0 / uViewport * clip.w;
    }
    gl_Position = clip;
    vColor = iColor;
    vUv = aUv;
    vFlags = uOutline > 0.0 ? 1.0 : iScaleFlags.w;
}
)";
}

// Round pieces keep full alpha up to 0.875 of their radius, then fade to nothing at the rim. The
// normal is flipped on back faces, so both sides of a quad are lit properly; this depends on the
// winding that Submit sets. The light is written into the source as constants, and the formula
// must stay equal to the one in Shade.
std::string FragmentSource() {
    return R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in float vFlags;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vFlags >= 2.0) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        if (d > 1.0) discard;
        c.a *= clamp((1.0 - d) * 8.0, 0.0, 1.0);
    }
    if (mod(vFlags, 2.0) < 1.0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 l = normalize(vec3()" +
           Num(WorldPass::kTowardLight.x) + ", " + Num(WorldPass::kTowardLight.y) + ", " +
           Num(WorldPass::kTowardLight.z) + R"());
        c.rgb *= )" +
           Num(WorldPass::kAmbient) + " + " + Num(WorldPass::kDiffuse) + R"( * max(dot(n, l), 0.0);
    }
    fragColor = vec4(min(c.rgb, vec3(1.0)), c.a);
}
)";
}

// One drawn piece of a renderer: a shape placed in the world.
struct Part {
    MeshShape shape = MeshShape::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

// The scale travels beside the matrix because the vertex shader needs it to correct the normals.
// For outlines, flags carries the width in pixels instead of the flag values.
MeshInstance MakeInstance(const Part& part, const Color& color, float flags) {
    MeshInstance out{};
    Matrix4 model = Matrix4::TRS(part.position, part.rotation, part.scale);
    std::copy(model.m.begin(), model.m.end(), out.model);
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
    out.scale[0] = part.scale.x;
    out.scale[1] = part.scale.y;
    out.scale[2] = part.scale.z;
    out.flags = flags;
    return out;
}

// The shapes a mesh renderer draws: one, or three for a capsule.
int PartsOf(const MeshRenderer& mesh, Part (&parts)[3]) {
    Transform::Frame frame = mesh.transform().WorldFrame();
    Vector3 s = mesh.size;
    // The offset goes through the object's frame, so the pieces of a capsule stay together when
    // the object turns or is scaled.
    auto place = [&](MeshShape shape, const Vector3& offset, const Vector3& size) {
        return Part{shape, frame.Apply(offset), frame.rotation, Vector3::Scale(frame.scale, size)};
    };
    switch (mesh.primitive) {
        case PrimitiveType::Box:
            parts[0] = place(MeshShape::Box, {}, s);
            return 1;
        // Round shapes use size.x for their depth as well; size.z is not read.
        case PrimitiveType::Cylinder:
            parts[0] = place(MeshShape::Cylinder, {}, {s.x, s.y, s.x});
            return 1;
        case PrimitiveType::Sphere:
            parts[0] = place(MeshShape::Sphere, {}, {s.x, s.y, s.x});
            return 1;
        case PrimitiveType::Cone:
            parts[0] = place(MeshShape::Cone, {}, {s.x, s.y, s.x});
            return 1;
        case PrimitiveType::Quad:
            parts[0] = place(MeshShape::Quad, {}, {s.x, s.y, 1.0f});
            return 1;
        case PrimitiveType::Capsule: {
            // Round ends of the full diameter; the straight part is what the height leaves.
            float d = s.x;
            // A size of 1 by 3 leaves 2 straight, with balls centred at +1 and -1, so the ends
            // reach 1.5 each way. When the height is no more than the diameter this is 0 and both
            // balls fall on the same spot.
            float straight = std::max(s.y - d, 0.0f);
            parts[0] = place(MeshShape::Cylinder, {}, {d, straight, d});
            parts[1] = place(MeshShape::Sphere, {0, straight * 0.5f, 0}, {d, d, d});
            parts[2] = place(MeshShape::Sphere, {0, -straight * 0.5f, 0}, {d, d, d});
            return 3;
        }
    }
    // A primitive not handled above has no parts, and the callers' loops then add nothing.
    return 0;
}

}  // namespace

// Mirrors the fragment shader on the CPU, so change both together. A surface facing the light gets
// 0.6 + 0.45 = 1.05 and one turned away 0.6: a channel of 0.5 becomes 0.525 or 0.3. The cap at 1
// matters for bright colours; alpha is passed through.
Color WorldPass::Shade(const Color& base, const Vector3& worldNormal) {
    float lit = kAmbient + kDiffuse * std::max(Vector3::Dot(worldNormal.Normalized(),
                                                            kTowardLight.Normalized()),
                                               0.0f);
    return {std::min(base.r * lit, 1.0f), std::min(base.g * lit, 1.0f),
            std::min(base.b * lit, 1.0f), base.a};
}

// Deleting the buffer needs the GL context to be current still, so the pass must go before the
// context does. The name is 0 if Init never got as far as making it.
WorldPass::~WorldPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool WorldPass::Init(std::string& error) {
    if (!program_.Build(VertexSource(), FragmentSource(), error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    // The meshes are given the instance buffer's name, so it has to be generated first.
    meshes_.Build(instanceBuffer_);
    ready_ = true;
    return true;
}

// Opaque parts are grouped by shape, since the depth test makes their order unimportant.
// See-through parts go to scratch_ with a Sorted entry each, for AppendSorted to put in order.
void WorldPass::CollectMeshes(const Scene& scene, const Camera& camera) {
    Part parts[3];
    for (MeshRenderer* mesh : scene.Live<MeshRenderer>()) {
        if (!mesh->IsVisible()) continue;
        float flags = mesh->unlit ? kFlagUnlit : 0.0f;
        int n = PartsOf(*mesh, parts);
        // An alpha a hair under 1 still counts as opaque, so rounding does not push a solid mesh
        // into the sorted, blended list.
        bool opaque = mesh->color.a >= 0.999f;
        for (int i = 0; i < n; ++i) {
            MeshInstance instance = MakeInstance(parts[i], mesh->color, flags);
            if (opaque) {
                byShape_[static_cast<size_t>(parts[i].shape)].push_back(instance);
                continue;
            }
            // Depth is taken for each part, so the three pieces of a capsule are sorted
            // separately.
            float depth = camera.WorldToCameraPoint(parts[i].position).z;
            // scratch_.size() is the index the instance is about to get, so this entry must be
            // made before the push below.
            sortedMeshes_.push_back({0.0f, depth, scratch_.size(), 1, parts[i].shape});
            scratch_.push_back(instance);
        }
    }
}

// Uses byShape_ again, so the opaque meshes must have been flushed out of it before. The meshes'
// own alpha is not looked at: see-through ones get an outline too.
void WorldPass::CollectOutlines(const Scene& scene) {
    Part parts[3];
    for (Outline* outline : scene.Live<Outline>()) {
        if (!outline->IsShown() || outline->width <= 0.0f) continue;
        for (MeshRenderer* mesh : outline->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            // The rim comes from the back faces of a closed shape, which a flat quad does not
            // have.
            if (!mesh->IsVisible() || mesh->primitive == PrimitiveType::Quad) continue;
            int n = PartsOf(*mesh, parts);
            for (int i = 0; i < n; ++i) {
                byShape_[static_cast<size_t>(parts[i].shape)].push_back(
                    MakeInstance(parts[i], outline->color, outline->width));
            }
        }
    }
}

// Sprites and particles owned by a canvas are left out here, as they belong to the interface and
// not to the world.
void WorldPass::CollectFlat(const Scene& scene, const Camera& camera) {
    for (SpriteRenderer* sprite : scene.Live<SpriteRenderer>()) {
        if (!sprite->IsVisible() || OwningCanvas(*sprite)) continue;
        Transform::Frame frame = sprite->transform().WorldFrame();
        Part part{MeshShape::Quad, frame.position, frame.rotation,
                  Vector3::Scale(frame.scale, {sprite->size.x, sprite->size.y, 1.0f})};
        float flags = kFlagUnlit + (SpriteLooksRound(sprite->sprite) ? kFlagRound : 0.0f);
        sortedFlat_.push_back({static_cast<float>(sprite->sortingOrder),
                               camera.WorldToCameraPoint(frame.position).z, scratch_.size(), 1,
                               MeshShape::Quad});
        scratch_.push_back(MakeInstance(part, sprite->color, flags));
    }
    Quaternion facing = camera.transform().Rotation();  // billboards face the camera
    for (ParticleEmitter* emitter : scene.Live<ParticleEmitter>()) {
        if (!emitter->IsVisible() || emitter->Particles().empty() || OwningCanvas(*emitter)) {
            continue;
        }
        Transform::Frame frame = emitter->transform().WorldFrame();
        // The largest side counts, without its sign: a scale of (1, -2, 0.5) gives 2. Particles
        // stay square, and a mirrored object does not get negative sizes, which the test below
        // would drop.
        float scale = std::max(
            {std::fabs(frame.scale.x), std::fabs(frame.scale.y), std::fabs(frame.scale.z)});
        size_t first = scratch_.size();
        for (const ParticleEmitter::Particle& p : emitter->Particles()) {
            ParticleLook look = LookOf(*emitter, p);
            float size = look.size * scale;
            if (size <= 0.0f) continue;
            Part part{MeshShape::Quad, frame.Apply(p.position), facing, {size, size, 1.0f}};
            scratch_.push_back(
                MakeInstance(part, emitter->color.WithAlpha(look.alpha), kFlagUnlit + kFlagRound));
        }
        // The whole emitter is one item, sorted by its own position; its particles keep their
        // order in the list. The count can be 0 when every particle was skipped.
        sortedFlat_.push_back({static_cast<float>(emitter->sortingOrder),
                               camera.WorldToCameraPoint(frame.position).z, first,
                               scratch_.size() - first, MeshShape::Quad});
    }
}

// Copies the items from scratch_ in sorted order and joins neighbours of one shape: Box, Box,
// Sphere, Box become three runs of 2, 1 and 1. The sort is stable, so items with equal keys keep
// the order they were gathered in and do not swap from frame to frame.
void WorldPass::AppendSorted(std::vector<Sorted>& items, std::vector<Run>& runs) {
    // By sorting order, then back to front, so nearer see-through pieces blend over farther.
    std::stable_sort(items.begin(), items.end(), [](const Sorted& a, const Sorted& b) {
        if (a.key1 != b.key1) return a.key1 < b.key1;
        return a.depth > b.depth;
    });
    for (const Sorted& item : items) {
        // An emitter without visible particles would otherwise open an empty run and cost a draw
        // call.
        if (item.count == 0) continue;
        // Growing the last run is right only while its instances end where instances_ ends, so one
        // list must be filled completely before the next.
        if (runs.empty() || runs.back().shape != item.shape) {
            runs.push_back({item.shape, instances_.size(), 0});
        }
        instances_.insert(instances_.end(), scratch_.begin() + static_cast<long>(item.first),
                          scratch_.begin() + static_cast<long>(item.first + item.count));
        runs.back().count += item.count;
    }
}

int WorldPass::DrawRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs)
        meshes_.Draw(run.shape, run.first, run.count);
    return static_cast<int>(runs.size());
}

void WorldPass::Collect(const Scene& scene, const Camera& camera) {
    if (!ready_) return;
    instances_.clear();
    scratch_.clear();
    sortedMeshes_.clear();
    sortedFlat_.clear();
    opaque_.clear();
    outlines_.clear();
    transparent_.clear();
    flat_.clear();
    // Each use leaves byShape_ empty for the next group, while the vectors keep their memory.
    auto flushShapes = [this](std::vector<Run>& runs) {
        for (size_t s = 0; s < std::size(byShape_); ++s) {
            if (byShape_[s].empty()) continue;
            runs.push_back({static_cast<MeshShape>(s), instances_.size(), byShape_[s].size()});
            instances_.insert(instances_.end(), byShape_[s].begin(), byShape_[s].end());
            byShape_[s].clear();
        }
    };
    CollectMeshes(scene, camera);
    flushShapes(opaque_);
    CollectOutlines(scene);
    flushShapes(outlines_);
    AppendSorted(sortedMeshes_, transparent_);
    CollectFlat(scene, camera);
    AppendSorted(sortedFlat_, flat_);
    // Half the height seen at distance 1: a 60 degree field of view gives tan 30 = 0.577.
    float halfHeight = std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    Matrix4 projection = Matrix4::Perspective(halfHeight * camera.Aspect(), halfHeight,
                                              camera.NearClipPlane(), camera.FarClipPlane());
    // The view fills the screen above the banner's strip: squeeze and lift it there in clip
    // space (the world still draws under the strip, where the banner covers it).
    const float bottom = camera.ViewBottomFraction();
    // With bottom at 0.1, a screen height y becomes y * 0.9 + 0.1: the top stays at 1 and the
    // lower edge moves from -1 to -0.8, a tenth of the screen up.
    projection.At(1, 1) *= 1.0f - bottom;
    projection.At(1, 2) = bottom;
    const Transform& eye = camera.transform();
    viewProjection_ = projection * Matrix4::View(eye.Position(), eye.Rotation());
}

// Compares what would be drawn, not the scene, so it must be asked after Collect. The last frame
// is replaced only when something differs.
bool WorldPass::SameAsLast() {
    auto sameBytes = [](const auto& a, const auto& b) {
        // memcmp must not see the null data of an empty list.
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    std::vector<size_t> runs;
    for (const std::vector<Run>* list : {&opaque_, &outlines_, &transparent_, &flat_}) {
        // The length of each list goes in first, so a run that moves from one list to the next
        // counts as a change. It also makes the first question answer false, even for an empty
        // frame.
        runs.push_back(list->size());
        for (const Run& r : *list)
            runs.insert(runs.end(), {static_cast<size_t>(r.shape), r.first, r.count});
    }
    bool same = sameBytes(instances_, lastInstances_) && runs == lastRuns_ &&
                viewProjection_.m == lastViewProjection_.m;
    if (!same) {
        lastInstances_ = instances_;
        lastRuns_ = std::move(runs);
        lastViewProjection_ = viewProjection_;
    }
    return same;
}

int WorldPass::Draw(const Scene& scene, const Camera& camera, int widthPx, int heightPx) {
    Collect(scene, camera);
    return Submit(widthPx, heightPx);
}

int WorldPass::Submit(int widthPx, int heightPx) {
    if (!ready_ || instances_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole storage, so the driver need not wait for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.m.data());
    glUniform2f(program_.Uniform("uViewport"), static_cast<float>(widthPx),
                static_cast<float>(heightPx));
    GLint outline = program_.Uniform("uOutline");
    glUniform1f(outline, 0.0f);

    // Triangles are wound so their edge cross product points out; on screen that is clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    int calls = DrawRuns(opaque_);
    if (!outlines_.empty()) {
        // Inflated back faces: only the rim around the model survives the depth test.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glUniform1f(outline, 1.0f);
        calls += DrawRuns(outlines_);
        // Must be back at 0 before the see-through pieces, or the shader would take their flags
        // for outline widths.
        glUniform1f(outline, 0.0f);
        glDisable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the framebuffer's coverage stays right: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through pieces are still hidden by solid ones but write no depth, so they cannot cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    calls += DrawRuns(transparent_);
    calls += DrawRuns(flat_);
    // Clearing the depth buffer obeys this mask too, so leaving it off would make a later clear do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace Engine
