// World placement derived from the parent chain, kept until a local value or a parent changes.
#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"

namespace Engine {

namespace {

// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened to scale 0 maps back to
// local 0.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 DivideScale(const Vector3& v, const Vector3& s) {
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

}  // namespace

// The hierarchy is held by the game objects; the transform calls here forward to the owner and
// pass null through, as for a root's parent.
Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->transform() : nullptr;
}

int Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->Find(path);
    return g ? &g->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

void Transform::MarkWorldDirty() {
    // Stopping here is sound only because WorldFrame never leaves a clean transform below a dirty
    // one.
    if (worldDirty_) return;
    worldDirty_ = true;
    const int children = owner_->ChildCount();
    for (int i = 0; i < children; ++i)
        owner_->GetChild(i)->transform().MarkWorldDirty();
}

// The reference is to the cached frame, which a later recalculation overwrites in place; copy it
// to keep the old values.
const Transform::Frame& Transform::WorldFrame() const {
    if (!worldDirty_) return world_;
    // Most board objects are neither turned nor scaled; skipping those products is most of the
    // cost of a placement.
    auto isIdentity = [](const Quaternion& q) {
        return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
    };
    Frame frame;
    bool turned = false;
    if (const Transform* parent = Parent()) {
        // Recursing first cleans every ancestor before this transform is marked clean, which
        // MarkWorldDirty's early return depends on.
        frame = parent->WorldFrame();
        turned = parent->worldTurned_;
    }
    // The offset uses the parent's scale and rotation, so it must be worked out before the local
    // ones are folded into frame. An unturned parent at x 10 with scale 2 puts local x 3 at 10 + 2
    // * 3 = 16.
    Vector3 scaled = Vector3::Scale(frame.scale, localPosition_);
    frame.position = frame.position + (turned ? frame.rotation * scaled : scaled);
    if (!isIdentity(localRotation_)) {
        frame.rotation = turned ? frame.rotation * localRotation_ : localRotation_;
        // Stays true even if this rotation cancels the parent's; that costs some products but not
        // correctness.
        turned = true;
    }
    frame.scale = Vector3::Scale(frame.scale, localScale_);
    world_ = frame;
    worldTurned_ = turned;
    worldDirty_ = false;
    return world_;
}

Vector3 Transform::Position() const {
    return WorldFrame().position;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    return WorldFrame().rotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    return WorldFrame().scale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return WorldFrame().Apply(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Frame f = WorldFrame();
    // Undoes Frame::Apply in reverse order: with position 10 and scale 2, world x 16 gives (16 -
    // 10) / 2 = 3.
    return DivideScale(f.rotation.Inverse() * (world - f.position), f.scale);
}

// Writes the fields directly, so the rotation is not normalized again and one marking covers all
// three values, even when nothing differs.
void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkWorldDirty();
}

}  // namespace Engine
