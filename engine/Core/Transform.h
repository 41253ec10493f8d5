// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <string_view>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Descendant by relative path "A/B/C", inactive objects included.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Setting the value a transform already has changes nothing, so the world frames below it
    // are kept: actors that re-place a model every frame cost nothing while it stands still.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkWorldDirty();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocalRotationExactly(q.Normalized()); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotationExactly(Quaternion::Euler(degrees));
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkWorldDirty();
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring the skew of rotated non-uniform parents.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Rotation().Inverse() * world;
    }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    void CopyLocalFrom(const Transform& other);

    // World placement of this transform in one walk up the parents.
    struct Frame {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
        Vector3 Apply(const Vector3& local) const {
            return position + rotation * Vector3::Scale(scale, local);
        }
    };
    const Frame& WorldFrame() const;

    // The world frame is kept until this transform or one of its parents changes; the game
    // object calls this when its parent changes.
    void MarkWorldDirty();

private:
    void SetLocalRotationExactly(const Quaternion& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        MarkWorldDirty();
    }

    GameObject* owner_;
    // Invariant: a dirty transform has only dirty descendants, so marking stops at the first
    // transform already dirty.
    mutable Frame world_;
    mutable bool worldTurned_ = false;  // world_.rotation is not the identity
    mutable bool worldDirty_ = true;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace Engine
