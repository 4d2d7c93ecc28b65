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
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &owner_; o; o = o->parent_)
        if (o == &ancestor.owner_) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GameObject* newParent = parent ? &parent->owner_ : nullptr;
    if (newParent == owner_.parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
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
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        owner_.scene_->roots_.push_back(std::move(self));

    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    owner_.world_.OnReparented(owner_);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->Parent())
        p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    return p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undo the levels from the root down to this one.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (depth == kMaxDepth) return Vec3(WorldToLocal() * Vec4(world, 1));
        chain[depth++] = t;
    }
    Vec3 p = world;
    while (depth > 0) {
        const Transform* t = chain[--depth];
        p = (glm::inverse(t->localRotation_) * (p - t->localPosition_)) / t->localScale_;
    }
    return p;
}

Vec3 Transform::Position() const {
    if (!owner_.parent_) return localPosition_;
    return owner_.parent_->transform_.TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (const GameObject* p = owner_.parent_; p; p = p->parent_) q = p->transform_.localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    const Quat w = glm::normalize(world);
    localRotation_ =
        owner_.parent_ ? glm::normalize(glm::inverse(owner_.parent_->transform_.Rotation()) * w) : w;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = owner_.parent_; p; p = p->parent_) s *= p->transform_.localScale_;
    return s;
}

void Transform::SetForward(const Vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction));
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    for (const GameObject* p = owner_.parent_; p; p = p->parent_) m = p->transform_.LocalMatrix() * m;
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
    if (inWorldSpace)
        SetRotation(r * Rotation());
    else
        localRotation_ = glm::normalize(localRotation_ * r);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 d = worldTarget - Position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = glm::normalize(forward);
    Vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
        u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
