#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World
// values are derived through the parent chain on request. Every change bumps
// a version counter, so systems that mirror poses (physics, rendering) can
// tell that game code moved an object.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerDegrees(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& world, const Quat& rot);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(eulerDegrees(e)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Rotate(const Vec3& eulerDeg);  // in local space
    void Translate(const Vec3& delta);  // in world space

    // Changes whenever this transform or one of its parents changes (or it
    // moves to another parent). O(1): a change stamps the whole subtree, so
    // systems that mirror thousands of still objects pay nothing for them.
    uint64_t worldVersion() const { return worldVersion_; }
    uint32_t version() const { return version_; }
    // Stamps this transform and everything below it as changed.
    void markChanged();

private:
    void markChangedWith(uint64_t epoch);

    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
    uint64_t worldVersion_ = 0;
};

}  // namespace platform
