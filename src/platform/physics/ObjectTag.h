#pragma once
// What every Bullet collision object of ours points back to (its user
// pointer): the body it belongs to, the collider when the object is a
// collider of its own (a static collider or a trigger volume), and a serial
// number. Serials are handed out in creation order, so contact bookkeeping
// sorted by them is the same from run to run.
#include <cstdint>

namespace platform {
class PhysicsBody;
class PhysicsCollider;
namespace physics_detail {

struct ObjectTag {
    PhysicsBody* body = nullptr;          // the rigid body, or the body a trigger rides on
    PhysicsCollider* collider = nullptr;  // set for static colliders and trigger volumes
    uint32_t serial = 0;
};

}  // namespace physics_detail
}  // namespace platform
