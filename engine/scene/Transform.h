#pragma once
// Position, rotation and scale of a game object relative to its parent. World values are
// derived on demand by walking up the hierarchy, so a change to a parent is seen at once.
// Axes: +x right, +y up, +z forward.

#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // A descendant by slash-separated names ("Arm/Hand"), or null.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parents the object; with keepWorldPose the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = EulerDegrees(degrees); }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    // World scale, ignoring skew from rotated non-uniform parents.
    Vec3 LossyScale() const;
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
        localPosition_ = p;
        SetLocalRotation(q);
    }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    void SetForward(const Vec3& direction);

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    // Both walk the parent chain with the translation, rotation and scale of each level, which
    // is the matrix product without building matrices (this is on the hot path of every frame).
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& delta, bool inWorldSpace = false);
    // Rotates by Euler degrees about the local axes (or the world axes).
    void Rotate(const Vec3& degrees, bool inWorldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

// Rotation that looks along forward with the given up (+z forward).
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

}  // namespace engine
