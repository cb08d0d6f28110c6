#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

namespace {
uint64_t g_transformEpoch = 0;
}

void Transform::markChanged() { markChangedWith(++g_transformEpoch); }

void Transform::markChangedWith(uint64_t epoch) {
    worldVersion_ = epoch;
    for (auto& c : owner_->children()) c->transform().markChangedWith(epoch);
}

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; ++version_; markChanged(); }
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); ++version_; markChanged(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; ++version_; markChanged(); }

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& rot) {
    setPosition(world);
    setRotation(rot);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& eulerDeg) { setLocalRotation(localRotation_ * eulerDegrees(eulerDeg)); }

void Transform::Translate(const Vec3& delta) { setPosition(position() + delta); }


}  // namespace platform
