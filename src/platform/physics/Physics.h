#pragma once
// Scene-level physics queries and settings for game code.
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's body, if any
    Transform* transform = nullptr;    // the collider's object's transform
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

class Physics {
public:
    // Closest hit within maxDistance on the layers of `layerMask`; trigger
    // volumes are hit unless told otherwise; the ignore-raycast layer (2)
    // is left out by default.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1.0e5f,
                        uint32_t layerMask = kDefaultRaycastLayers, TriggerHits triggers = TriggerHits::Hit);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1.0e5f,
                        uint32_t layerMask = kDefaultRaycastLayers);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) { PhysicsLayers::setIgnoreCollision(a, b, ignore); }
    static bool GetIgnoreLayerCollision(int a, int b) { return !PhysicsLayers::collides(a, b); }
    static Vec3 gravity();
    static void setGravity(const Vec3& g);
};

}  // namespace platform
