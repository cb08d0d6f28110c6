#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; ++version_; }
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); ++version_; }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; ++version_; }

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

uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (const Transform* p = parent(); p; p = p->parent()) v = v * 1000003u + p->version_ + 1;
    return v;
}

}  // namespace platform
