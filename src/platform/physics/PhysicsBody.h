#pragma once
// A rigid body: dynamic or kinematic, with any number of colliders at local
// poses (one Bullet body with a compound shape when it needs one). Poses are
// those of the object the body stands for; the centre of mass is an offset
// in that object's frame, computed from the colliders unless set.
//
// Kinematic, as the game uses it: freezing a body stops it where it is and
// it ignores gravity, forces and contacts (it still pushes dynamic bodies
// when moved with movePose, and still enters trigger volumes); releasing it
// lets it move again from rest.
//
// Sleep: a loose body (dynamic, no wheels, no joints: a lamp post, a sign,
// a crate on the ground) goes to sleep once it has lain still for two
// seconds, so a level's standing props cost nothing per step. Anything that
// touches it (a dynamic or moving kinematic body, a wheel rolling on it) and
// every call below that moves it or changes how it moves wakes it at once.
// Its contacts and trigger stays last while it sleeps. Vehicles, jointed
// bodies and kinematic bodies never sleep.
//
// Non-finite inputs (NaN, inf) are ignored with one warning per body; a body
// whose pose blows up in a step is reset to its last good pose and logged.
// Created and owned by PhysicsWorld.
#include <memory>
#include <vector>

#include "platform/physics/ObjectTag.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;

namespace platform {

namespace physics_detail { struct WorldCore; }
class PhysicsCollider;
class PhysicsWheel;
class PhysicsJoint;

class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsOwnerId owner() const { return owner_; }

    PhysicsPose pose() const;
    // The pose to draw: blended between the last two steps when
    // interpolation is on (alpha from PhysicsWorld::interpolationAlpha).
    PhysicsPose renderPose(float alpha) const;
    // Teleports; the velocity is kept.
    void setPose(const PhysicsPose& pose);
    // Kinematic bodies: be there after the next step, pushing what is in
    // the way. On a dynamic body it is the same as setPose.
    void movePose(const PhysicsPose& pose);

    float mass() const { return mass_; }
    void setMass(float mass);  // > 0; anything else is refused with an error line
    float drag() const { return drag_; }
    void setDrag(float drag);  // >= 0
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // Centre of mass in the object's frame.
    Vec3 centerOfMass() const { return com_; }
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();  // back to the colliders' centroid
    Vec3 worldCenterOfMass() const;
    Vec3 inertiaTensor() const { return inertia_; }  // principal moments, kg m^2

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world frame
    void setAngularVelocity(const Vec3& w);
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool interpolation() const { return interpolate_; }
    void setInterpolation(bool on) { interpolate_ = on; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    const std::vector<PhysicsCollider*>& colliders() const { return colliders_; }
    const std::vector<PhysicsWheel*>& wheels() const { return wheels_; }
    // Times the blow-up guard has put this body back.
    int blowUpResets() const { return blowUpResets_; }
    bool isSleeping() const;
    // Wakes a sleeping body (nothing for one that cannot sleep).
    void wakeUp();

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;
    friend class PhysicsWheel;
    friend class PhysicsJoint;
    friend struct physics_detail::WorldCore;

    PhysicsBody(physics_detail::WorldCore& core, const BodyDesc& desc);
    void detach(PhysicsCollider* c);
    void rebuildShape();
    void rebuildShape(const PhysicsPose& keep);
    void computeMassProperties();
    void applyMassProperties();
    void addToWorld();
    void removeFromWorld();
    void refreshInWorld();
    bool maySleep() const;
    void applySleepPolicy();
    void preStep(float dt);
    void postStep();
    void syncAttachedTriggers();
    bool acceptInput(bool finite, const char* what);
    PhysicsCollider* solidChild(int index) const;
    void setBulletPose(const PhysicsPose& pose, bool resetInterpolation);

    physics_detail::WorldCore& core_;
    physics_detail::ObjectTag tag_;
    PhysicsOwnerId owner_;
    std::unique_ptr<btRigidBody> rb_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<PhysicsCollider*> colliders_;
    std::vector<PhysicsCollider*> solidChildren_;  // compound child index -> collider
    bool compoundShape_ = false;
    std::vector<PhysicsWheel*> wheels_;
    std::vector<PhysicsJoint*> joints_;  // joints on this body or connected to it
    float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    bool kinematic_ = false, useGravity_ = true, interpolate_ = false;
    int layer_ = 0;
    bool customCom_ = false;
    Vec3 com_{0.0f};
    Vec3 inertia_{1.0f};
    uint32_t solidLayerMask_ = 0;
    PhysicsPose prevPose_, lastGoodPose_;
    Vec3 preStepVelocity_{0.0f};
    int blowUpResets_ = 0;
    bool warnedInput_ = false;
    bool inWorld_ = false;
};

}  // namespace platform
