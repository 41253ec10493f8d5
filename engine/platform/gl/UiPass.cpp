// Interface drawing: every image and text of the visible canvases becomes quads in draw order;
// shapes, fills and icons are distance fields in the fragment shader, glyphs read the atlas.
#include "engine/platform/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"
#include "engine/platform/gl/EffectLook.h"

namespace Engine {

namespace {

// Gathers the interface of a scene into one vertex and index list and draws it with a single call.
// Collect walks canvases and effects from back to front, appending quads that Upload then expands
// into vertices; Submit sends them to GL. Text goes through the glyph layout into the same quad
// list, so order in that list alone decides what covers what. The two halves are separate so that
// a caller can compare the geometry with SameAsLast before spending a draw. Init must succeed
// first; until then both halves do nothing.
constexpr int kFloatsPerVertex = 18;
constexpr float kIconShare = 0.8f;  // of the shorter side

// Positions arrive in pixels with y up, and are mapped to clip space: x = 270 in a 540-wide
// viewport becomes 0. aShape carries half width, half height, corner radius and mode; aFill
// carries fill method, fill amount and icon number. Those two are flat because all four corners of
// a quad hold equal values. The version directive has to stay at the very start of the string.
const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
}
)";

// Icons are drawn in a unit box (-1..1, y up); distances are in the same units.
const char* kFragmentSource = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) {
    return sdBox(p, b - vec2(r)) - r;
}
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b, float w) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - w;
}
float sdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// Five-point star: fold the plane into one tenth by mirroring, then one edge's distance.
float sdStar(vec2 p, float r, float inner) {
    vec2 k1 = vec2(0.809017, -0.587785);  // cos and sin of -36 degrees
    vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 edge = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, edge) / dot(edge, edge), 0.0, r);
    return length(p - edge * h) * sign(p.y * edge.x - p.x * edge.y);
}
float sdGear(vec2 p) {
    float a = atan(p.y, p.x);
    float sector = 6.2831853 / 8.0;
    float k = floor(a / sector + 0.5) * sector;
    vec2 q = mat2(cos(k), -sin(k), sin(k), cos(k)) * p;
    float d = min(sdCircle(p, 0.62), sdBox(q - vec2(0.72, 0.0), vec2(0.2, 0.16)));
    return max(d, -sdCircle(p, 0.26));
}

float icon(int id, vec2 p) {
    if (id == 1) {  // coin: a rim and a face
        return min(abs(sdCircle(p, 0.82)) - 0.1, sdCircle(p, 0.5));
    }
    if (id == 2) {  // hint: a bulb
        return min(sdCircle(p - vec2(0.0, 0.18), 0.55), sdBox(p - vec2(0.0, -0.62), vec2(0.24, 0.16)));
    }
    if (id == 3) {  // helicopter: body, rotor, tail
        float d = sdCircle(p - vec2(-0.15, -0.15), 0.45);
        d = min(d, sdBox(p - vec2(0.0, 0.55), vec2(0.9, 0.06)));
        d = min(d, sdBox(p - vec2(-0.15, 0.4), vec2(0.06, 0.15)));
        return min(d, sdBox(p - vec2(0.55, -0.1), vec2(0.4, 0.08)));
    }
    if (id == 4) return sdTriangle(p, vec2(-0.5, 0.75), vec2(-0.5, -0.75), vec2(0.75, 0.0));
    if (id == 5) return min(sdBox(p - vec2(-0.35, 0.0), vec2(0.17, 0.7)),
                            sdBox(p - vec2(0.35, 0.0), vec2(0.17, 0.7)));
    if (id == 6) return sdGear(p);
    if (id == 7) return min(sdSegment(p, vec2(-0.65), vec2(0.65), 0.14),
                            sdSegment(p, vec2(-0.65, 0.65), vec2(0.65, -0.65), 0.14));
    if (id == 8) return sdStar(p - vec2(0.0, -0.08), 0.95, 0.45);
    if (id == 9) {  // lock: body and shackle
        float shackle = max(abs(sdCircle(p - vec2(0.0, 0.2), 0.38)) - 0.1, -p.y + 0.2);
        shackle = min(shackle, sdBox(p - vec2(0.0, 0.05), vec2(0.48, 0.15)));
        shackle = max(shackle, -sdBox(p - vec2(0.0, 0.05), vec2(0.28, 0.2)));
        return min(sdRoundBox(p - vec2(0.0, -0.35), vec2(0.6, 0.42), 0.08), shackle);
    }
    if (id == 10) return min(sdSegment(p, vec2(-0.6, 0.0), vec2(-0.15, -0.45), 0.13),
                             sdSegment(p, vec2(-0.15, -0.45), vec2(0.65, 0.5), 0.13));
    if (id == 11) {  // sound: speaker and a wave
        float d = min(sdBox(p - vec2(-0.55, 0.0), vec2(0.18, 0.25)),
                      sdTriangle(p, vec2(-0.5, 0.0), vec2(0.1, 0.65), vec2(0.1, -0.65)));
        return min(d, max(abs(sdCircle(p - vec2(0.1, 0.0), 0.6)) - 0.08, 0.35 - p.x));
    }
    if (id == 12) {  // music: a note
        float d = sdCircle(p - vec2(-0.25, -0.5), 0.27);
        d = min(d, sdBox(p - vec2(-0.02, 0.1), vec2(0.07, 0.6)));
        return min(d, sdBox(p - vec2(0.2, 0.6), vec2(0.25, 0.1)));
    }
    if (id == 13) {  // vibrate: a phone between shakes
        float d = max(sdRoundBox(p, vec2(0.36, 0.66), 0.1), -sdBox(p, vec2(0.22, 0.48)));
        d = min(d, sdSegment(p, vec2(-0.62, -0.3), vec2(-0.62, 0.3), 0.06));
        return min(d, sdSegment(p, vec2(0.62, -0.3), vec2(0.62, 0.3), 0.06));
    }
    if (id == 14) {  // ad: a screen with a play mark cut out
        return max(sdRoundBox(p, vec2(0.9, 0.6), 0.15),
                   -sdTriangle(p, vec2(-0.22, 0.32), vec2(-0.22, -0.32), vec2(0.32, 0.0)));
    }
    return 1.0;
}

bool filled(vec2 local, vec2 halfSize, float method, float amount) {
    if (method < 0.0) return true;
    vec2 t = (local + halfSize) / max(2.0 * halfSize, vec2(1e-6));
    if (method < 0.5) return t.x <= amount;
    if (method < 1.5) return t.y <= amount;
    float a = atan(local.x, local.y);  // 0 at the top, growing clockwise
    if (a < 0.0) a += 6.2831853;
    return a / 6.2831853 <= amount;
}

void main() {
    vec4 c = vColor;
    float mode = vShape.w;
    if (mode > 1.5) {
        float unit = min(vShape.x, vShape.y);
        float d = icon(int(vFill.z + 0.5), vLocal / unit) * unit;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    } else if (mode > 0.5) {
        c.a *= texture(uAtlas, vUv).r;
    } else {
        if (!filled(vLocal, vShape.xy, vFill.x, vFill.y)) discard;
        float d = sdRoundBox(vLocal, vShape.xy, vShape.z);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Ratio of drawn size to laid-out size: the Transform scales of screens that animate.
float DrawScale(const RectTransform& rt, const Rect& screen, const Canvas& canvas) {
    // Compares widths only, so it stands for a uniform scale. A rectangle 100 wide under a canvas
    // factor of 2 is laid out at 200 px; if it covers 300 px on screen the result is 1.5. An
    // element without width gives 1 instead of dividing by zero.
    Rect local = rt.GetLocalRect();
    float laidOut = local.width * canvas.ScaleFactor();
    return laidOut > 0.0f ? screen.width / laidOut : 1.0f;
}

}  // namespace

// Picks dark ink on light fills and white on the rest, by perceived brightness. Yellow (1, 0.8, 0)
// weighs about 0.77 and gets dark ink; pure blue weighs 0.114 and gets white. Taking the fill's
// alpha makes the icon fade together with its background.
Color UiPass::IconInk(const Color& fill) {
    float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    Color ink = luminance > 0.6f ? Color::Hex(0x2B2D42) : Color::White();
    return ink.WithAlpha(fill.a);
}

// The GL context must still be current here. Names are zero if Init stopped early, and those are
// skipped.
UiPass::~UiPass() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// ready_ is set only at the very end, so a failed shader build or text setup leaves Collect and
// Submit as harmless no-ops.
bool UiPass::Init(std::string& error) {
    if (!program_.Build(kVertexSource, kFragmentSource, error)) return false;
    if (!text_.Init(error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the attribute layout and the index buffer bound while it is active.
    // That is why Submit can fill the index buffer after binding only the vertex array, but has to
    // bind the vertex buffer itself.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    // Components of each attribute, in the order of the shader's locations. They add up to 2 + 2 +
    // 2 + 4 + 4 + 4 = 18, which must equal kFloatsPerVertex and match the order of values written
    // in Upload.
    const int sizes[] = {2, 2, 2, 4, 4, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
    // glUniform1i acts on the program in use, so this must come first. Unit 0 is the one Submit
    // binds the atlas to.
    program_.Use();
    glUniform1i(program_.Uniform("uAtlas"), 0);
    ready_ = true;
    return true;
}

// Appends the background and, if there is one, the icon over it. An image without area or fully
// transparent adds neither.
void UiPass::AddImage(const Image& image, const Canvas& canvas) {
    const RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetScreenRect();
    Color c = image.EffectiveColor();
    if (!(r.width > 0.0f && r.height > 0.0f) || c.a <= 0.0f) return;
    UiQuad q;
    q.pixels = r;
    q.color = c;
    // Corner radii are given in canvas units, so they follow both the canvas scale and any
    // animated scale of the element.
    float scale = canvas.ScaleFactor() * DrawScale(*rt, r, canvas);
    // Half the shorter side is the largest radius the shape can take: 100 × 40 allows 20, giving a
    // capsule, while a square becomes a circle. The size check above keeps this positive, as the
    // clamp below needs its upper bound not to fall under 0.
    float most = std::min(r.width, r.height) * 0.5f;
    // No pictures here: round-looking sprite names become discs, the rest plain rectangles.
    q.radius =
        SpriteLooksRound(image.sprite) ? most : std::clamp(image.cornerRadius * scale, 0.0f, most);
    // The shader fills along x for method 0, along y for 1 and clockwise from the top for higher
    // ones; a negative method means no cut at all. The numeric values of the enum therefore have
    // to keep step with the shader.
    if (image.type == ImageType::Filled) {
        q.fillMethod = static_cast<float>(image.fillMethod);
        q.fillAmount = image.FillAmount();
    }
    quads_.push_back(q);
    if (image.icon == ImageIcon::None) return;
    // The icon gets a centred square, since the shader scales its -1..1 drawing by the shorter
    // half side. On a 100 × 40 image the square is 32 px.
    float side = std::min(r.width, r.height) * kIconShare;
    UiQuad mark;
    mark.mode = UiQuad::Mode::Icon;
    // The enum's number selects the branch in the shader's icon function, so the two lists must
    // stay in the same order. An unknown number yields a constant distance and draws nothing.
    mark.icon = static_cast<float>(image.icon);
    mark.color = IconInk(c);
    Vector2 centre = r.Center();
    mark.pixels = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
    quads_.push_back(mark);
}

// Glyph quads land directly in quads_, at this text's place in the draw order.
void UiPass::AddText(const Text& text, const Canvas& canvas) {
    const RectTransform* rt = text.GetRectTransform();
    if (!rt || text.text.empty()) return;
    Rect r = rt->GetScreenRect();
    Color c = text.EffectiveColor();
    if (c.a <= 0.0f) return;
    TextRenderer::Style style;
    style.font = text.font;
    style.bold = text.bold;
    // The rectangle is already in screen pixels, so the font size has to be brought there as well:
    // size 20 with a canvas factor of 1.5 and a drawn scale of 1.2 is set at 36 px.
    style.pixelSize = text.fontSize * canvas.ScaleFactor() * DrawScale(*rt, r, canvas);
    style.alignment = text.alignment;
    style.wrap = text.wrap;
    style.color = c;
    text_.Layout(text.text, r, style, quads_);
}

// Walks depth first, a parent before its children and children in order, so later siblings cover
// earlier ones. An inactive object hides its whole subtree, whereas a disabled component is
// skipped alone and the children are still visited. isRoot keeps the canvas being drawn from being
// taken for a nested one.
void UiPass::Visit(const GameObject& object, const Canvas& canvas, bool isRoot) {
    if (!object.ActiveSelf()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            AddImage(*image, canvas);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            AddText(*text, canvas);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        Visit(*object.GetChild(i), canvas, false);
}

// Expands quads into vertices and indices in memory only; the GL buffers are filled in Submit.
void UiPass::Upload() {
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(quads_.size() * 4 * kFloatsPerVertex);
    indices_.reserve(quads_.size() * 6);
    for (const UiQuad& q : quads_) {
        // Number of the quad's first vertex: for the third quad 2 × 4 × 18 = 144 floats are
        // already there, and 144 / 18 = 8.
        auto base = static_cast<unsigned>(vertices_.size() / kFloatsPerVertex);
        float hw = q.pixels.width * 0.5f, hh = q.pixels.height * 0.5f;
        Vector2 centre = q.pixels.Center();
        // Corners bottom-left, bottom-right, top-right, top-left; atlas v grows downwards.
        const float corners[4][4] = {
            {-1, -1, q.u0, q.v1}, {1, -1, q.u1, q.v1}, {1, 1, q.u1, q.v0}, {-1, 1, q.u0, q.v0}};
        for (const auto& k : corners) {
            // The offset from the centre is passed on as its own attribute. Interpolated over the
            // quad, it gives each fragment its position in pixels relative to the centre, which
            // the distance functions measure from; one unit of distance is thus one pixel, and the
            // edge fades over one.
            float lx = k[0] * hw, ly = k[1] * hh;
            const float v[kFloatsPerVertex] = {centre.x + lx,
                                               centre.y + ly,
                                               lx,
                                               ly,
                                               k[2],
                                               k[3],
                                               q.color.r,
                                               q.color.g,
                                               q.color.b,
                                               q.color.a,
                                               hw,
                                               hh,
                                               q.radius,
                                               static_cast<float>(q.mode),
                                               q.fillMethod,
                                               q.fillAmount,
                                               q.icon,
                                               0.0f};
            // The values follow the attribute order set up in Init: position, local offset, atlas
            // coordinates, colour, shape, fill. A new value needs a change there, in
            // kFloatsPerVertex and in the shader.
            vertices_.insert(vertices_.end(), std::begin(v), std::end(v));
        }
        // Two triangles sharing the diagonal from bottom-left to top-right.
        for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(base + i);
    }
}

// Turns one sprite into a quad, or each live particle of an emitter into a disc. Other renderer
// types add nothing.
void UiPass::AddEffect(const Renderer& effect, const Canvas& canvas) {
    // Effects sit at their element's rectangle, offset by their own transforms in canvas units.
    const GameObject& object = effect.gameObject();
    const auto* rt = object.GetComponentInParent<RectTransform>(true);
    float scale = canvas.ScaleFactor();
    Vector2 anchorPx =
        rt ? rt->GetScreenRect().Center() : canvas.CanvasToScreen(canvas.GetRect().Center());
    Vector3 anchor = rt ? rt->transform().Position() : canvas.transform().Position();
    // Takes the distance from the anchor in world units and scales it to pixels: 30 units to the
    // right at a canvas factor of 2 lands 60 px right of the element's centre. Without a rectangle
    // among the parents, the canvas itself is the anchor.
    auto toScreen = [&](const Vector3& world) {
        return anchorPx + Vector2(world.x - anchor.x, world.y - anchor.y) * scale;
    };
    Transform::Frame frame = object.transform().WorldFrame();
    auto disc = [&](Vector2 centre, float size, Color c) {
        UiQuad q;
        q.pixels = {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        // A radius of half the side turns the shader's rounded box into a circle.
        q.radius = size * 0.5f;
        q.color = c;
        quads_.push_back(q);
    };
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&effect)) {
        // A mirrored object has a negative scale; the absolute value keeps the quad's size
        // positive.
        Vector2 size{sprite->size.x * std::fabs(frame.scale.x) * scale,
                     sprite->size.y * std::fabs(frame.scale.y) * scale};
        Vector2 centre = toScreen(frame.position);
        UiQuad q;
        q.pixels = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        q.radius = SpriteLooksRound(sprite->sprite) ? std::min(size.x, size.y) * 0.5f : 0.0f;
        q.color = sprite->color;
        quads_.push_back(q);
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&effect)) {
        // Discs stay round under uneven scaling, so the larger axis decides: scale (2, -3) with a
        // canvas factor of 1.5 grows them by 4.5.
        float grow = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y)) * scale;
        for (const ParticleEmitter::Particle& p : emitter->Particles()) {
            ParticleLook look = LookOf(*emitter, p);
            if (look.size <= 0.0f) continue;
            // Particle positions pass through the emitter's world frame first, so the particles
            // move, turn and scale with it.
            disc(toScreen(frame.Apply(p.position)), look.size * grow,
                 emitter->color.WithAlpha(look.alpha));
        }
    }
}

// Keeps visible effects that belong to a visible canvas; those without a canvas are not part of
// the interface. The list holds raw pointers into the scene, so it is good only for the Collect
// that built it.
void UiPass::CollectEffects(const Scene& scene) {
    effects_.clear();
    auto add = [this](const Renderer& r) {
        if (!r.IsVisible()) return;
        const Canvas* canvas = OwningCanvas(r);
        if (canvas && canvas->IsVisible()) effects_.push_back({&r, canvas});
    };
    for (const SpriteRenderer* sprite : scene.Live<SpriteRenderer>())
        add(*sprite);
    for (const ParticleEmitter* emitter : scene.Live<ParticleEmitter>())
        add(*emitter);
    // The stable sort keeps the gathering order among equals: sprites lie below emitters of the
    // same sorting order, and neither flickers between frames.
    std::stable_sort(effects_.begin(), effects_.end(), [](const Effect& a, const Effect& b) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
}

// The plain path, drawing whether or not anything changed. To skip unchanged frames, call Collect,
// then SameAsLast, then Submit if needed.
int UiPass::Draw(const Scene& scene, int widthPx, int heightPx) {
    Collect(scene);
    return Submit(widthPx, heightPx);
}

// Compares with the geometry seen by the previous call, not with what was last submitted, and
// remembers the new one when it differs. Asking twice after one Collect therefore returns true the
// second time, so ask once and keep the answer.
bool UiPass::SameAsLast() {
    bool same = vertices_ == lastVertices_ && indices_ == lastIndices_;
    if (!same) {
        lastVertices_ = vertices_;
        lastIndices_ = indices_;
    }
    return same;
}

void UiPass::Collect(const Scene& scene) {
    // Cleared before the readiness check, so that Submit finds nothing old to draw.
    vertices_.clear();
    indices_.clear();
    if (!ready_) return;
    quads_.clear();
    // Has to precede all text of this frame, since it may empty the atlas that glyph quads refer
    // to.
    text_.BeginFrame();
    CollectEffects(scene);
    // Canvases and screen effects by sorting order; an effect level with a canvas goes above it.
    size_t next = 0;
    // Merges two lists, with next moving only forwards. With canvases at 0 and 10 and effects at
    // 0, 5 and 10, the order is canvas 0, effects 0 and 5, canvas 10, effect 10.
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (;
             next < effects_.size() && effects_[next].renderer->sortingOrder < canvas->sortingOrder;
             ++next) {
            AddEffect(*effects_[next].renderer, *effects_[next].canvas);
        }
        Visit(canvas->gameObject(), *canvas, true);
    }
    // What remains lies at or above the last canvas, or there was no canvas to draw at all.
    for (; next < effects_.size(); ++next)
        AddEffect(*effects_[next].renderer, *effects_[next].canvas);
    Upload();
}

// Draws what the last Collect built and returns 1, or 0 when there was nothing to draw. The size
// must be that of the target the screen rectangles were computed for, as it maps pixels to clip
// space.
int UiPass::Submit(int widthPx, int heightPx) {
    if (!ready_ || indices_.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)), indices_.data(),
                 GL_STREAM_DRAW);
    program_.Use();
    glUniform2f(program_.Uniform("uViewport"), static_cast<float>(widthPx),
                static_cast<float>(heightPx));
    // Glyph uploads bind the atlas on whichever unit is active, so the unit the sampler reads is
    // selected and bound explicitly here.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, text_.Texture());
    // Quads share one depth and rely on list order, so a depth test could reject later ones. Depth
    // test and culling stay off afterwards; a pass that needs them must turn them on itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that the target's coverage stays right: a
    // half-transparent quad over an opaque pixel gives 0.5 + 1 × 0.5 = 1. With the colour factors
    // it would be 0.25 + 0.5 = 0.75, leaving holes in a target that keeps alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

}  // namespace Engine
