/*
 * Keeps one joint in the physics world in step with the component. sync() does the work: it drops
 * a joint made on another body, makes one once this object's Rigidbody has a body, then connects
 * or clears the partner. The joint and body pointers are borrowed from the world, so release() and
 * bodyGone() null them when either goes away.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

TRUCK_REGISTER(ConfigurableJoint) {
    r.field("connectedBody", &ConfigurableJoint::connectedBody);
    r.field("anchor", &ConfigurableJoint::anchor);
    r.field("axis", &ConfigurableJoint::axis);
    r.field("twistLimit", &ConfigurableJoint::twistLimit);
    r.field("swingLimit", &ConfigurableJoint::swingLimit);
    r.field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor);
    r.field("connectedAnchor", &ConfigurableJoint::connectedAnchor);
}

// Copies the settings only. The joint and body pointers stay null, so a copy never destroys the
// original's joint and gets its own from sync().
ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& o)
    : Component(o), connectedBody(o.connectedBody), anchor(o.anchor), axis(o.axis), twistLimit(o.twistLimit),
      swingLimit(o.swingLimit), autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      connectedAnchor(o.connectedAnchor) {}

ConfigurableJoint::~ConfigurableJoint() {
    release();
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);  // as a collider's
}

void ConfigurableJoint::OnEnable() {
    PhysicsSystem::get().add(this);
    sync();
}

void ConfigurableJoint::OnDisable() {
    release();
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);
}

void ConfigurableJoint::setConnectedBody(Rigidbody* body) {
    connectedBody = Handle<Rigidbody>(body);
    sync();
}

void ConfigurableJoint::release() {
    if (joint_) {
        if (PhysicsSystem* s = PhysicsSystem::find()) s->world().destroyJoint(joint_);
    }
    joint_ = nullptr;
    ownBody_ = nullptr;
    linkedBody_ = nullptr;
}

void ConfigurableJoint::bodyGone(PhysicsBody* body) {
    // The world ends a joint with its body and unhooks it from a partner.
    if (ownBody_ == body) {
        // Forgotten rather than destroyed: a later release() must not destroy a joint that went
        // with its body.
        joint_ = nullptr;
        ownBody_ = nullptr;
        linkedBody_ = nullptr;
    } else if (linkedBody_ == body) {
        // The joint lives on without a partner, and sync() can connect another.
        linkedBody_ = nullptr;
    }
}

void ConfigurableJoint::sync() {
    if (!isActiveAndEnabled()) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    PhysicsBody* ownBody = own ? own->body() : nullptr;
    // This also nulls linkedBody_, so the partner is connected afresh to the new joint below.
    if (ownBody != ownBody_) release();
    if (!ownBody) return;
    if (!joint_) {
        HitchJointDesc d;
        d.owner = PhysicsSystem::ownerId(*this);
        d.anchor = anchor;
        d.axis = axis;
        d.twistLimit = twistLimit;
        d.swingLimit = swingLimit;
        d.autoConfigureConnectedAnchor = autoConfigureConnectedAnchor;
        d.connectedAnchor = connectedAnchor;
        joint_ = PhysicsSystem::get().world().createJoint(*ownBody, d);
        ownBody_ = ownBody;
        linkedBody_ = nullptr;
    }
    Rigidbody* other = connectedBody.get();
    // Null as well while the connected Rigidbody has no body yet; a later sync() then makes the
    // link.
    PhysicsBody* otherBody = other ? other->body() : nullptr;
    if (otherBody != linkedBody_) {
        joint_->setConnectedBody(otherBody);
        linkedBody_ = otherBody;
    }
}

}  // namespace platform
