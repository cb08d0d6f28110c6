#pragma once
// A ball joint with limited swing and twist between a body and a connected
// body, as used for a trailer hitch. The joint holds only while it has a
// connected body; clearing it frees the body. With the connected anchor
// configured automatically, connecting keeps the two bodies where they are
// and takes their current relative orientation as the centre of the limits.
// The two jointed bodies do not collide with each other. Created and owned
// by PhysicsWorld.
#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btGeneric6DofSpring2Constraint;

namespace platform {

namespace physics_detail { struct WorldCore; }
class PhysicsBody;

class PhysicsJoint {
public:
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    PhysicsOwnerId owner() const { return desc_.owner; }
    PhysicsBody& body() const { return body_; }
    PhysicsBody* connectedBody() const { return connected_; }
    void setConnectedBody(PhysicsBody* other);  // nullptr clears

    // The anchor on the body, and its partner on the connected body (equal
    // to the anchor when nothing is connected), in world space.
    Vec3 anchorWorld() const;
    Vec3 connectedAnchorWorld() const;
    Vec3 connectedAnchor() const { return connectedAnchor_; }  // in the connected body's frame
    const HitchJointDesc& desc() const { return desc_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend struct physics_detail::WorldCore;
    PhysicsJoint(physics_detail::WorldCore& core, PhysicsBody& body, const HitchJointDesc& desc);
    void build();
    void destroyConstraint();

    physics_detail::WorldCore& core_;
    PhysicsBody& body_;
    PhysicsBody* connected_ = nullptr;
    HitchJointDesc desc_;
    Vec3 connectedAnchor_{0.0f};
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
};

}  // namespace platform
