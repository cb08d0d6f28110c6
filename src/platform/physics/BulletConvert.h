/*
 * Translates vectors, rotations and poses between glm and Bullet, and tests them for finite,
 * usable values so that callers can refuse bad input before it reaches the simulation.
 */
#pragma once
// glm <-> Bullet conversions. Internal to the physics folder.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform::physics_detail {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// Bullet's constructor takes w last and Quat's takes it first. Passing the components on in the
// wrong order would turn the identity (w = 1) into a half turn.
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const PhysicsPose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline PhysicsPose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// A usable rotation: finite and not degenerate. Normalised on the way in.
inline bool usableRotation(const Quat& q) { return finite(q) && glm::length(q) > 1e-6f; }
// Check this before normalised(), which tests nothing itself: a rotation of (0, 0, 0, 0) is finite
// but fails here on its length.
inline bool usablePose(const PhysicsPose& p) { return finite(p.position) && usableRotation(p.rotation); }
inline PhysicsPose normalised(const PhysicsPose& p) { return {p.position, glm::normalize(p.rotation)}; }

}  // namespace platform::physics_detail
