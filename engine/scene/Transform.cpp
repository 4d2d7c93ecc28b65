/*
 * Keeps position, rotation and scale relative to the parent and derives world values from them on
 * demand. World setters convert into the parent's space, write the local fields and call
 * PoseChanged. MarkSubtreeStale flags a node's caches and passes the change on to its children;
 * RefreshPose, Linear and InverseTransformPoint rebuild them later. While scales are even all the
 * way up, a rotation and one factor suffice; an uneven scale switches to 3x3 matrices. The
 * hierarchy itself lives in the game objects, so reparenting and reordering move owning pointers
 * between their lists.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

// Takes the first child with each name and never backs up: with two children "A" of which only the
// second holds "B", "A/B" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->owner_.children_)
            if (child->Name() == name) {
                next = &child->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::FindByName(std::string_view name) const {
    // Breadth first: of two objects with the name, the one nearer the top wins.
    std::vector<const Transform*> level{this}, next;
    while (!level.empty()) {
        next.clear();
        for (const Transform* t : level)
            for (const auto& child : t->owner_.children_) {
                if (child->Name() == name) return &child->transform_;
                next.push_back(&child->transform_);
            }
        level.swap(next);
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    const auto& siblings = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // Clamped after the removal, so index is the final position: in A, B, C, moving A to 1 gives
    // B, A, C, while 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

// A transform counts as its own child here, which is also how SetParent refuses to put an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &owner_; o; o = o->parent_)
        if (o == &ancestor.owner_) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GameObject* newParent = parent ? &parent->owner_ : nullptr;
    if (newParent == owner_.parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the tree changes, because these values depend on the old parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    auto& from = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &owner_) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    owner_.parent_ = newParent;
    PoseChanged();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        owner_.scene_->roots_.push_back(std::move(self));

    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The parent's scale is divided out per axis: world 6 under parent 2 stores 3. Where the
        // parent's axis is 0 the world value is stored undivided.
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        PoseChanged();
    }
    owner_.world_.OnReparented(owner_);
}

void Transform::RefreshPose() const {
    const bool evenScale = localScale_.x == localScale_.y && localScale_.y == localScale_.z;
    if (const GameObject* parent = owner_.parent_) {
        const Transform& up = parent->transform_;
        const WorldPose& p = up.Pose();
        // An even scale commutes with rotation, so one factor does: an unrotated parent at (10, 0,
        // 0) with scale 2 puts local (1, 0, 0) at (12, 0, 0). Uneven scale needs the full linear
        // part, which can also hold shear.
        pose_.position = p.uniform ? p.position + p.rotation * (p.scale.x * localPosition_)
                                   : p.position + up.Linear() * localPosition_;
        pose_.rotation = p.rotation * localRotation_;
        pose_.scale = p.scale * localScale_;
        // An uneven scale makes each pose beneath it non-uniform too, even where a child's own
        // scale is even.
        pose_.uniform = p.uniform && evenScale;
    } else {
        pose_.position = localPosition_;
        pose_.rotation = localRotation_;
        pose_.scale = localScale_;
        pose_.uniform = evenScale;
    }
    poseStale_ = false;
}

const glm::mat3& Transform::Linear() const {
    Pose();
    if (linearStale_) {
        linear_ = glm::mat3_cast(localRotation_) * glm::mat3(glm::scale(Mat4(1), localScale_));
        if (const GameObject* parent = owner_.parent_) linear_ = parent->transform_.Linear() * linear_;
        linearStale_ = false;
    }
    return linear_;
}

void Transform::MarkSubtreeStale() {
    poseStale_ = true;
    ++poseVersion_;
    linearStale_ = true;
    inverseStale_ = true;
    for (const auto& child : owner_.children_) child->transform_.PoseChanged();
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const WorldPose& w = Pose();
    // Reverses the even case of RefreshPose: for an unrotated transform at (10, 0, 0) with scale
    // 2, world (12, 0, 0) becomes (2, 0, 0), then (1, 0, 0).
    if (w.uniform) return (glm::inverse(w.rotation) * (world - w.position)) / w.scale.x;
    if (inverseStale_) {
        inverseLinear_ = glm::inverse(Linear());
        inverseStale_ = false;
    }
    return inverseLinear_ * (world - w.position);
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(world) : world;
    PoseChanged();
}

void Transform::SetRotation(const Quat& world) {
    const Quat w = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ =
        owner_.parent_ ? glm::normalize(glm::inverse(owner_.parent_->transform_.Rotation()) * w) : w;
    PoseChanged();
}

void Transform::SetForward(const Vec3& direction) {
    // Normalizing a zero vector would give NaN, so a direction this short leaves the rotation as
    // it was.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction));
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m(Linear());
    m[3] = Vec4(Pose().position, 1);
    return m;
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    if (inWorldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& degrees, bool inWorldSpace) {
    const Quat r = EulerDegrees(degrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (inWorldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 d = worldTarget - Position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = glm::normalize(forward);
    Vec3 u = up;
    // With up nearly parallel to forward the cross product would vanish, so another axis stands
    // in: forward and up both (0, 1, 0) switch u to (0, 0, 1), giving r = (-1, 0, 0) and realUp =
    // (0, 0, 1).
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
        u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
