#pragma once
// The physics world: Bullet (single precision) behind a small API in glm
// types. It owns every body, collider, wheel and joint made through it.
//
// Stepping: the frame loop calls beginFrame(frameTime, timeScale) and then
// step() as many times as it returns, dispatching the trigger and collision
// events after each step (or advance() does both). Steps are fixed
// (PhysicsSettings::fixedTimeStep, 120 Hz by default); a long frame is
// clamped to maxFrameTime first, and a time scale of 0 holds physics.
// Within a step: drag, then wheels, then Bullet's step, then the blow-up
// guard and the events.
//
// Ray casts hit trigger volumes unless told not to (the traffic's signal
// rays rely on being blocked by the junction stop volumes), skip disabled
// colliders, and by default see every layer but the ignore-raycast layer.
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

namespace physics_detail { struct WorldCore; }
class PhysicsBody;
class PhysicsCollider;
class PhysicsWheel;
class PhysicsJoint;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsBody* createBody(const BodyDesc& desc);
    void destroyBody(PhysicsBody* body);  // with its colliders, wheels and joints
    // On `body` at a local pose, or static at a world pose when body is null.
    PhysicsCollider* createCollider(const ColliderDesc& desc, PhysicsBody* body = nullptr);
    void destroyCollider(PhysicsCollider* collider);
    PhysicsWheel* createWheel(PhysicsBody& body, const WheelDesc& desc);
    void destroyWheel(PhysicsWheel* wheel);
    PhysicsJoint* createJoint(PhysicsBody& body, const HitchJointDesc& desc);
    void destroyJoint(PhysicsJoint* joint);

    // Adds a frame's time and returns how many fixed steps are due.
    int beginFrame(float frameTime, float timeScale = 1.0f);
    // One fixed step; its events replace the previous step's.
    void step();
    // beginFrame, then each due step followed by afterStep.
    int advance(float frameTime, float timeScale = 1.0f, const std::function<void()>& afterStep = {});
    // How far the accumulator is into the next step (0..1), for renderPose.
    float interpolationAlpha() const;
    float fixedTimeStep() const;
    uint64_t stepCount() const;

    const std::vector<TriggerEvent>& triggerEvents() const;
    const std::vector<CollisionEvent>& collisionEvents() const;

    // Closest hit along `direction` within maxDistance.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, PhysicsRayHit& hit,
                 uint32_t layerMask = kDefaultRaycastLayers, TriggerHits triggers = TriggerHits::Hit) const;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

private:
    std::unique_ptr<physics_detail::WorldCore> core_;
};

}  // namespace platform
