#pragma once
// What OnCollisionEnter receives: the other side of the collision, the
// contact points as seen from the receiver, and the impact's relative
// velocity (the receiver's minus the other's, just before the impact).
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

struct CollisionContact {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // pointing towards the receiver
    float separation = 0.0f;
    Collider* thisCollider = nullptr;   // the receiver's collider at this point
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, or null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 relativeVelocity{0.0f};
    float relativeSpeed = 0.0f;
    std::vector<CollisionContact> contacts;
    int contactCount() const { return int(contacts.size()); }
};

}  // namespace platform
