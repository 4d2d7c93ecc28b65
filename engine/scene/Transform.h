#pragma once
// Position, rotation and scale of a game object relative to its parent. The world pose is
// cached: a change to this transform or to any ancestor (values or parent) marks the subtree
// stale, and the next query recomputes from the nearest fresh ancestor, so a change to a parent
// is still seen at once. Axes: +x right, +y up, +z forward.

#include <cstdint>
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
    // The nearest descendant with this name at any depth, or null.
    Transform* FindByName(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parents the object; with keepWorldPose the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        PoseChanged();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        PoseChanged();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        PoseChanged();
    }
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = EulerDegrees(degrees);
        PoseChanged();
    }

    Vec3 Position() const { return Pose().position; }
    void SetPosition(const Vec3& world);
    Quat Rotation() const { return Pose().rotation; }
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    // World scale, ignoring skew from rotated non-uniform parents.
    Vec3 LossyScale() const { return Pose().scale; }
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
    // Through the cached world pose (the full product, skew from non-uniform parents included).
    Vec3 TransformPoint(const Vec3& local) const {
        const WorldPose& w = Pose();
        return w.uniform ? w.position + w.rotation * (w.scale.x * local) : w.position + Linear() * local;
    }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    // Grows whenever the world pose may have changed since it was last read (a change here or
    // above, or a new parent), so a reader that kept a copy knows when to look again.
    std::uint64_t PoseVersion() const { return poseVersion_; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& delta, bool inWorldSpace = false);
    // Rotates by Euler degrees about the local axes (or the world axes).
    void Rotate(const Vec3& degrees, bool inWorldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    friend class World;

    struct WorldPose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        // Every level scales evenly: the pose is then exactly position, rotation and scale.
        bool uniform = true;
    };

    const WorldPose& Pose() const {
        if (poseStale_) RefreshPose();
        return pose_;
    }
    void RefreshPose() const;
    // Rotation and scale of every level multiplied out (needed where a level scales unevenly).
    const glm::mat3& Linear() const;
    // A stale transform's descendants are stale too, so marking stops at the first stale one.
    void PoseChanged() {
        if (!poseStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable WorldPose pose_;
    mutable glm::mat3 linear_{1};
    mutable glm::mat3 inverseLinear_{1};
    std::uint64_t poseVersion_ = 0;
    mutable bool poseStale_ = true;
    mutable bool linearStale_ = true;
    mutable bool inverseStale_ = true;
};

// Rotation that looks along forward with the given up (+z forward).
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

}  // namespace engine
