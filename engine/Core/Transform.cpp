// World placement is derived from the parent chain on demand; nothing is cached.
#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"

namespace Engine {

namespace {

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 DivideScale(const Vector3& v, const Vector3& s) {
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

}  // namespace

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

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = Parent();
    localRotation_ = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return DivideScale(Rotation().Inverse() * (world - Position()), LossyScale());
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

}  // namespace Engine
