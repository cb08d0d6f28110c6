#pragma once
// The inside of PhysicsWorld, shared by the physics classes: Bullet's
// world, the layer filter, the ray query and the contact bookkeeping that
// turns Bullet's manifolds into enter/exit events. Internal to the folder.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RayIndex.h"

namespace platform {
class PhysicsBody;
class PhysicsCollider;
class PhysicsWheel;
class PhysicsJoint;
}  // namespace platform

namespace platform::physics_detail {

// Result of an internal ray query.
struct RayResult {
    PhysicsRayHit hit;
    const btCollisionObject* object = nullptr;
    PhysicsCollider* collider = nullptr;
};

struct TriggerContact {
    uint32_t volumeSerial = 0, otherSerial = 0;
    ContactSide volume, other;
};

struct WorldCore {
    explicit WorldCore(const PhysicsSettings& s);
    ~WorldCore();

    // Which pairs of our objects Bullet may collide at all.
    bool wantsPair(const ObjectTag* a, const ObjectTag* b) const;
    bool castRay(const btVector3& from, const btVector3& dir, float length, uint32_t mask, bool hitTriggers,
                 const btCollisionObject* ignore, RayResult& out) const;
    // Objects re-added after a change that alters which pairs they make.
    void addObject(btCollisionObject* obj);
    void removeObject(btCollisionObject* obj);
    // Drops the bookkeeping of an object leaving the world: no exit events.
    void forgetContacts(uint32_t serial);
    void refreshAllIfLayersChanged();
    void collectEvents();
    void wakeApproached();
    ContactSide sideOf(const ObjectTag* tag, int childIndex) const;
    uint32_t newSerial() { return nextSerial++; }
    // The collider a contact or ray hit on a body means: compound children
    // come with their index, a single-shape body has just one.
    static PhysicsCollider* bodyChild(const PhysicsBody* body, int index);
    static uint32_t bodySolidLayers(const PhysicsBody* body);

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    mutable RayIndex rays;  // what castRay walks instead of the broadphase

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> wakeScratchBodies;  // kept between steps: no allocation per step
    std::vector<std::pair<btVector3, btVector3>> wakeScratchBoxes;
    std::vector<std::unique_ptr<PhysicsCollider>> colliders;
    std::vector<std::unique_ptr<PhysicsWheel>> wheels;
    std::vector<std::unique_ptr<PhysicsJoint>> joints;

    std::vector<TriggerContact> triggerContacts;  // sorted by (volume, other)
    // Solid contacts by pair key (sorted), with the last step they touched.
    // A pair stays "touching" for a few steps without contact, so a body
    // chattering on an edge does not report a new collision every bounce.
    std::vector<std::pair<uint64_t, uint64_t>> touchingPairs;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;

    uint32_t nextSerial = 1;
    uint64_t layerVersion = 0;
    double accumulator = 0;
    uint64_t steps = 0;
};

inline const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

}  // namespace platform::physics_detail
