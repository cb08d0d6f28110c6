/*
 * Turns a hitch description into a Bullet constraint that pins two anchors together and limits the
 * rotation about them. The constructor only cleans the description and registers with the body;
 * the constraint appears when setConnectedBody supplies a second body, and every later call tears
 * it down first. Both bodies list the joint, so connecting, clearing and destruction update those
 * lists too.
 */
#include "platform/physics/PhysicsJoint.h"

#include <algorithm>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldCore.h"

namespace platform {

using namespace physics_detail;

namespace {
// A frame whose x axis is the twist axis: Bullet's first rotation axis has
// the full range, the second must stay within +-90 degrees.
btMatrix3x3 twistFrame(const Vec3& axis) {
    Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kUp;
    // The helper must not be nearly parallel to x, or the cross product vanishes: axis (0, 1, 0)
    // has |x.y| = 1, so kForward is taken, giving z = (1, 0, 0) and y = (0, 0, 1).
    Vec3 helper = std::abs(x.y) < 0.9f ? kUp : kForward;
    Vec3 z = glm::normalize(glm::cross(x, helper));
    Vec3 y = glm::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}
}  // namespace

PhysicsJoint::PhysicsJoint(WorldCore& core, PhysicsBody& body, const HitchJointDesc& d)
    : core_(core), body_(body), desc_(d) {
    if (!finite(desc_.anchor)) desc_.anchor = Vec3(0.0f);
    if (!finite(desc_.axis)) desc_.axis = kUp;
    if (!finite(desc_.connectedAnchor)) desc_.connectedAnchor = Vec3(0.0f);
    desc_.twistLimit = finite(d.twistLimit) ? std::clamp(d.twistLimit, 0.0f, 180.0f) : 80.0f;
    // Stays under the 90 degrees the second rotation axis allows. A non-finite limit takes the
    // default, not an end of the range.
    desc_.swingLimit = finite(d.swingLimit) ? std::clamp(d.swingLimit, 0.0f, 89.0f) : 20.0f;
    connectedAnchor_ = desc_.connectedAnchor;
    body_.joints_.push_back(this);
}

PhysicsJoint::~PhysicsJoint() {
    destroyConstraint();
    if (connected_) std::erase(connected_->joints_, this);
    std::erase(body_.joints_, this);
}

void PhysicsJoint::destroyConstraint() {
    if (!constraint_) return;
    // The world holds a raw pointer, so the constraint must leave it before being freed.
    core_.world->removeConstraint(constraint_.get());
    constraint_.reset();
}

void PhysicsJoint::setConnectedBody(PhysicsBody* other) {
    if (other == &body_) other = nullptr;
    destroyConstraint();
    if (connected_) std::erase(connected_->joints_, this);
    connected_ = other;
    if (!connected_) return;
    connected_->joints_.push_back(this);
    if (desc_.autoConfigureConnectedAnchor) {
        PhysicsPose c = connected_->pose();
        // The inverse of connectedAnchorWorld(). build() reads the result, so this has to come
        // first.
        connectedAnchor_ = glm::inverse(c.rotation) * (anchorWorld() - c.position);
    }
    build();
}

void PhysicsJoint::build() {
    destroyConstraint();
    if (!connected_) return;
    // Frames are in each body's centre-of-mass frame; the connected side's
    // is turned so that the bodies' present relative orientation is the
    // middle of the limits.
    btMatrix3x3 basisA = twistFrame(desc_.axis);
    btTransform frameA(basisA, toBt(desc_.anchor - body_.com_));
    btQuaternion ra = body_.rb_->getWorldTransform().getRotation();
    btQuaternion rb = connected_->rb_->getWorldTransform().getRotation();
    // Takes directions from the body's frame to the connected body's, so both joint frames line up
    // in world space now and the angles start at zero.
    btMatrix3x3 relative(rb.inverse() * ra);
    btTransform frameB(relative * basisA, toBt(connectedAnchor_ - connected_->com_));
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*body_.rb_, *connected_->rb_, frameA, frameB, RO_XYZ);
    // Equal lower and upper limits lock an axis in Bullet, so all three translations are held.
    constraint_->setLinearLowerLimit(btVector3(0, 0, 0));
    constraint_->setLinearUpperLimit(btVector3(0, 0, 0));
    float twist = glm::radians(desc_.twistLimit), swing = glm::radians(desc_.swingLimit);
    constraint_->setAngularLowerLimit(btVector3(-twist, -swing, -swing));
    constraint_->setAngularUpperLimit(btVector3(twist, swing, swing));
    core_.world->addConstraint(constraint_.get(), true);
}

Vec3 PhysicsJoint::anchorWorld() const {
    PhysicsPose p = body_.pose();
    return p.position + p.rotation * desc_.anchor;
}

Vec3 PhysicsJoint::connectedAnchorWorld() const {
    if (!connected_) return anchorWorld();
    PhysicsPose p = connected_->pose();
    return p.position + p.rotation * connectedAnchor_;
}

}  // namespace platform
