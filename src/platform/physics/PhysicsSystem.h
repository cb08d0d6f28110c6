#pragma once
// The physics engine system: one PhysicsWorld per engine, stepped at every
// fixed step of the frame (the engine's fixed step is set to the world's,
// 120 Hz). Each step: kinematic bodies and moved static colliders follow
// their transforms (colliders watch theirs, so only the ones that moved or
// changed layer are visited; edited shape fields are looked for at the
// first step of each frame), joints catch up with their components, the world steps,
// dynamic bodies' poses go back into their transforms (parents first), and
// then OnTriggerEnter/OnTriggerExit and OnCollisionEnter go out to the
// components of the objects involved (the body's object and the collider's
// object, each once).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Rigidbody;
class Collider;
class WheelCollider;
class ConfigurableJoint;

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current engine's (made on first use).
    static PhysicsSystem& get();
    static PhysicsSystem* find();

    PhysicsWorld& world() { return world_; }
    void onFixedStep(float dt) override;
    int order() const override { return 0; }

    static PhysicsOwnerId ownerId(const Component& c);
    static Component* component(PhysicsOwnerId id);

    void add(Rigidbody* b);
    void remove(Rigidbody* b);
    void add(Collider* c);
    void remove(Collider* c);
    void add(WheelCollider* w);
    void remove(WheelCollider* w);
    void add(ConfigurableJoint* j);
    void remove(ConfigurableJoint* j);
    // A body is about to go: joints drop their hold on it.
    void bodyGoing(PhysicsBody* body);
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    // Colliders waiting to be looked at in the next step.
    size_t pendingColliders() const { return changedColliders_.pending(); }

private:
    void dispatchEvents();
    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<ConfigurableJoint*> joints_;
    Transform::ChangeList changedColliders_;
    int64_t fieldsCheckedFrame_ = -1;
};

}  // namespace platform
