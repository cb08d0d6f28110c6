/*
 * Links a wheel component to a wheel in the physics world and forwards the driving inputs to it.
 * Enabling registers the component and calls rebuild, which finds the nearest body and creates the
 * wheel there from the fields; disabling or destroying goes through release. The wheel pointer is
 * null whenever there is no body, so setters also keep the input here and queries give a neutral
 * answer. Most tuning fields are read only while a wheel is built, so a later change to them takes
 * effect at the next rebuild.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

TRUCK_REGISTER(WheelCollider) {
    r.field("center", &WheelCollider::center);
    r.field("radius", &WheelCollider::radius);
    r.field("mass", &WheelCollider::mass);
    r.field("suspensionDistance", &WheelCollider::suspensionDistance);
    r.field("spring", &WheelCollider::spring);
    r.field("damper", &WheelCollider::damper);
    r.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    r.field("forwardGrip", &WheelCollider::forwardGrip);
    r.field("sidewaysGrip", &WheelCollider::sidewaysGrip);
    r.field("sidewaysStiffness", &WheelCollider::sidewaysStiffness);
}

// Copies the tuning only. The wheel, the body and the torque and steer inputs keep their defaults,
// so two components do not share one wheel.
WheelCollider::WheelCollider(const WheelCollider& o)
    : Component(o), center(o.center), radius(o.radius), mass(o.mass), suspensionDistance(o.suspensionDistance),
      spring(o.spring), damper(o.damper), forceAppPointDistance(o.forceAppPointDistance), forwardGrip(o.forwardGrip),
      sidewaysGrip(o.sidewaysGrip), sidewaysStiffness(o.sidewaysStiffness) {}

WheelCollider::~WheelCollider() {
    release();
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);  // as a collider's
}

void WheelCollider::OnEnable() {
    PhysicsSystem::get().add(this);
    rebuild();
}

void WheelCollider::OnDisable() {
    release();
    if (PhysicsSystem* s = PhysicsSystem::find()) s->remove(this);
}

void WheelCollider::OnTransformParentChanged() {
    if (Rigidbody::nearestBody(gameObject()) != body_) rebuild();
}

// Clears the pointers, so a second call returns at once; disabling followed by destruction relies
// on that.
void WheelCollider::release() {
    if (!wheel_) return;
    if (PhysicsSystem* s = PhysicsSystem::find()) s->world().destroyWheel(wheel_);
    wheel_ = nullptr;
    body_ = nullptr;
}

void WheelCollider::rebuild() {
    release();
    Rigidbody* rb = Rigidbody::nearestBody(gameObject());
    if (!rb) return;  // the body picks us up when it is made
    body_ = rb;
    const Transform& bt = rb->transform();
    WheelDesc d;
    d.owner = PhysicsSystem::ownerId(*this);
    // Into the body's frame by undoing its position and rotation but not its scale, so lengths
    // stay in world units. With an unrotated body at (10, 0, 0), a centre at (11, 0.5, 2) gives
    // (1, 0.5, 2).
    d.position = glm::inverse(bt.rotation()) * (transform().TransformPoint(center) - bt.position());
    d.radius = radius;
    d.mass = mass;
    d.suspensionDistance = suspensionDistance;
    d.spring = spring;
    d.damper = damper;
    d.forceAppPointDistance = forceAppPointDistance;
    d.forwardFriction.grip = forwardGrip;
    d.sidewaysFriction.grip = sidewaysGrip;
    d.sidewaysFriction.stiffness = sidewaysStiffness;
    d.layer = gameObject().layer();
    wheel_ = PhysicsSystem::get().world().createWheel(*rb->body(), d);
    // The inputs are kept here across rebuilds and given to each new wheel, so a torque set before
    // there was a body still counts.
    wheel_->setMotorTorque(motorTorque_);
    wheel_->setBrakeTorque(brakeTorque_);
    wheel_->setSteerAngle(steerAngle_);
}

void WheelCollider::syncLayer() {
    if (wheel_ && wheel_->layer() != gameObject().layer()) wheel_->setLayer(gameObject().layer());
}

void WheelCollider::setMotorTorque(float nm) {
    // A NaN or infinite input is dropped and the last good value stands.
    if (!std::isfinite(nm)) return;
    motorTorque_ = nm;
    if (wheel_) wheel_->setMotorTorque(nm);
}
void WheelCollider::setBrakeTorque(float nm) {
    if (!std::isfinite(nm)) return;
    brakeTorque_ = std::max(0.0f, nm);
    if (wheel_) wheel_->setBrakeTorque(nm);
}
void WheelCollider::setSteerAngle(float deg) {
    if (!std::isfinite(deg)) return;
    steerAngle_ = std::clamp(deg, -80.0f, 80.0f);
    if (wheel_) wheel_->setSteerAngle(deg);
}
void WheelCollider::setRadius(float r) {
    if (!std::isfinite(r)) return;
    radius = std::max(0.0f, r);
    if (wheel_) wheel_->setRadius(radius);
}

float WheelCollider::rpm() const { return wheel_ ? wheel_->rpm() : 0.0f; }
bool WheelCollider::isGrounded() const { return wheel_ && wheel_->isGrounded(); }
bool WheelCollider::GetGroundHit(WheelHit& hit) const { return wheel_ && wheel_->groundHit(hit); }

Collider* WheelCollider::groundCollider() const {
    WheelHit hit;
    if (!GetGroundHit(hit)) return nullptr;
    // The hit carries an owner id, not a pointer; the result is null when that id's component is
    // not a Collider.
    return dynamic_cast<Collider*>(PhysicsSystem::component(hit.collider));
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (wheel_) {
        PhysicsPose p = wheel_->worldPose();
        position = p.position;
        rotation = p.rotation;
    } else {
        // Without a wheel this is the fully compressed position, with the object's own rotation.
        position = transform().TransformPoint(center);
        rotation = transform().rotation();
    }
}

}  // namespace platform
