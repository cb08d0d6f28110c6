/*
 * Ties a scene object to a body in the physics world and keeps the two in step. The body lives
 * only while the component is enabled: createBody makes it and pulls the subtree's colliders and
 * wheels onto it, destroyBody lets them go and hands them on. Setters for the starting values
 * write the field first and then the body if there is one, so a value set while disabled is used
 * by the next createBody. syncFromTransform carries transform changes to the body,
 * writeToTransform carries the simulated pose back, and world version numbers tell either one when
 * there is nothing to do.
 */
#include "platform/physics/Rigidbody.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

TRUCK_REGISTER(Rigidbody) {
    // The negated test also catches NaN, which `mass <= 0` would let through.
    r.validate([](const Rigidbody& rb, ReadContext& ctx) {
        if (!(rb.mass > 0)) ctx.errorAt("mass", toText(rb.mass) + " (must be above 0)");
    });
    r.field("mass", &Rigidbody::mass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.enumField("interpolation", &Rigidbody::interpolation,
                {{"None", Rigidbody::Interpolation::None}, {"Interpolate", Rigidbody::Interpolation::Interpolate}});
    r.field("useCustomCenterOfMass", &Rigidbody::useCustomCenterOfMass);
    r.field("centerOfMass", &Rigidbody::centerOfMass);
}

// Copies the settings but not the body or the version stamps: body_ starts null, so the copy makes
// a body of its own when enabled and two components never destroy the same one.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag), useGravity(o.useGravity),
      isKinematic(o.isKinematic), interpolation(o.interpolation), useCustomCenterOfMass(o.useCustomCenterOfMass),
      centerOfMass(o.centerOfMass) {}

Rigidbody::~Rigidbody() { destroyBody(); }

void Rigidbody::Awake() {
    if (!(mass > 0)) {
        Debug::LogError(gameObject().path() + ": Rigidbody.mass: " + std::to_string(mass) +
                        " is not a mass; a body needs more than 0 kg, using 1");
        mass = 1;
    }
}

void Rigidbody::OnEnable() { createBody(); }

// A Rigidbody without a live body is passed over, so a collider under a disabled one finds the
// next live body further up.
Rigidbody* Rigidbody::nearestBody(const GameObject& g) {
    for (const GameObject* o = &g; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->body_) return b;
        }
    }
    return nullptr;
}
void Rigidbody::OnDisable() { destroyBody(); }

void Rigidbody::createBody() {
    if (body_) return;
    // Zero means nothing written yet: written_ may still hold a previous body's pose, and this
    // makes the first writeToTransform store its pose.
    writtenVersion_ = 0;
    PhysicsSystem& sys = PhysicsSystem::get();
    BodyDesc d;
    d.owner = PhysicsSystem::ownerId(*this);
    d.pose = {transform().position(), transform().rotation()};
    // The field is public and may have changed since Awake, so it is checked again.
    d.mass = mass > 0 ? mass : 1.0f;
    d.drag = drag;
    d.angularDrag = angularDrag;
    d.kinematic = isKinematic;
    d.useGravity = useGravity;
    d.interpolate = interpolation == Interpolation::Interpolate;
    d.layer = gameObject().layer();
    body_ = sys.world().createBody(d);
    sys.add(this);
    // The body was just made at this pose, so the next syncFromTransform must not take it for a
    // move.
    seenWorldVersion = transform().worldVersion();
    // Colliders and wheels in the subtree that were made before this body
    // (static for now) move onto it.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        // nearestBody can answer `this` only because body_ is already set above. Colliders under a
        // nearer live body fail the test and stay with that one.
        if (c->isActiveAndEnabled() && c->attachedRigidbody() != this && nearestBody(c->gameObject()) == this) {
            c->rebuild();
        }
    }
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>()) {
        if (w->isActiveAndEnabled() && w->attachedRigidbody() != this && nearestBody(w->gameObject()) == this) {
            w->rebuild();
        }
    }
    if (useCustomCenterOfMass) body_->setCenterOfMass(centerOfMass);
}

void Rigidbody::destroyBody() {
    if (!body_) return;
    PhysicsSystem* sys = PhysicsSystem::find();
    PhysicsBody* going = body_;
    // Cleared before the rebuilds below, so that nearestBody no longer finds this component.
    body_ = nullptr;
    if (!sys) return;  // the engine (and its world) is going too
    // Both lists are collected up front because they are needed twice: to release before the body
    // is destroyed, and to rebuild after it is gone.
    std::vector<Collider*> mine;
    for (Collider* c : sys->colliders()) {
        if (c->attachedRigidbody() == this) mine.push_back(c);
    }
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : sys->wheels()) {
        if (w->attachedRigidbody() == this) wheels.push_back(w);
    }
    for (Collider* c : mine) c->release();
    for (WheelCollider* w : wheels) w->release();
    // Must come before destroyBody, while the pointer still refers to a live body.
    sys->bodyGoing(going);
    sys->world().destroyBody(going);
    sys->remove(this);
    // Colliders and wheels that stay active (only this component went) ride
    // the next body up, or become static (a wheel without a body is idle).
    for (Collider* c : mine) {
        if (c->isActiveAndEnabled()) c->rebuild();
    }
    for (WheelCollider* w : wheels) {
        if (w->isActiveAndEnabled()) w->rebuild();
    }
}

void Rigidbody::setKinematic(bool on) {
    isKinematic = on;
    if (body_) {
        // Freezing from code keeps the pose the body has now.
        body_->setKinematic(on);
    }
}

void Rigidbody::setMass(float m) {
    // Zero, negative and NaN are refused, and both the field and the body keep their old mass.
    if (!(m > 0)) {
        Debug::LogError(gameObject().path() + ": Rigidbody.mass: refused " + std::to_string(m) + "; it must be above 0");
        return;
    }
    mass = m;
    if (body_) body_->setMass(m);
}
void Rigidbody::setDrag(float d) {
    drag = d;
    if (body_) body_->setDrag(d);
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag = d;
    if (body_) body_->setAngularDrag(d);
}
void Rigidbody::setUseGravity(bool on) {
    useGravity = on;
    if (body_) body_->setUseGravity(on);
}
void Rigidbody::setInterpolation(Interpolation i) {
    interpolation = i;
    if (body_) body_->setInterpolation(i == Interpolation::Interpolate);
}
void Rigidbody::setCenterOfMass(const Vec3& local) {
    useCustomCenterOfMass = true;
    centerOfMass = local;
    if (body_) body_->setCenterOfMass(local);
}
void Rigidbody::resetCenterOfMass() {
    useCustomCenterOfMass = false;
    if (body_) body_->resetCenterOfMass();
}
Vec3 Rigidbody::worldCenterOfMass() const {
    return body_ ? body_->worldCenterOfMass() : transform().TransformPoint(centerOfMass);
}

// Velocities have no field behind them: without a body they read as zero, and setting one, like
// adding a force, does nothing and is not kept for later.
Vec3 Rigidbody::velocity() const { return body_ ? body_->velocity() : Vec3(0.0f); }
void Rigidbody::setVelocity(const Vec3& v) {
    if (body_) body_->setVelocity(v);
}
Vec3 Rigidbody::angularVelocity() const { return body_ ? body_->angularVelocity() : Vec3(0.0f); }
void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (body_) body_->setAngularVelocity(w);
}
Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const { return body_ ? body_->pointVelocity(p) : Vec3(0.0f); }
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (body_) body_->addForce(f, mode);
}
void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    // Turns the force from the body's frame to the world's, using the simulated rotation rather
    // than the transform's. With the body turned 90 degrees about y, (0, 0, 10) is added as (10,
    // 0, 0).
    if (body_) body_->addForce(body_->pose().rotation * f, mode);
}
void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (body_) body_->addForceAtPosition(f, p, mode);
}
void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (body_) body_->addTorque(t, mode);
}
void Rigidbody::MovePosition(const Vec3& p) {
    if (!body_) return;
    // The half of the pose not given is taken from the body as it is now; MoveRotation does the
    // same with the position.
    body_->movePose({p, body_->pose().rotation});
}
void Rigidbody::MoveRotation(const Quat& q) {
    if (!body_) return;
    body_->movePose({body_->pose().position, q});
}

PhysicsPose Rigidbody::renderPose(float alpha) const {
    return body_ ? body_->renderPose(alpha) : PhysicsPose{transform().position(), transform().rotation()};
}

void Rigidbody::syncFromTransform() {
    if (!body_) return;
    // Checked before the version test, since a layer can change without the transform moving.
    if (gameObject().layer() != body_->layer()) body_->setLayer(gameObject().layer());
    uint64_t v = transform().worldVersion();
    if (v == seenWorldVersion) return;
    seenWorldVersion = v;
    PhysicsPose p{transform().position(), transform().rotation()};
    if (body_->isKinematic()) body_->movePose(p);
    else body_->setPose(p);
}

void Rigidbody::writeToTransform() {
    // A kinematic body follows its transform, so its pose is not written back.
    if (!body_ || body_->isKinematic()) return;
    PhysicsPose p = body_->pose();
    // A standing car writes the very pose its transform holds, step after
    // step; stamping its forty-odd objects changed for that cost more than
    // any of its own work. Compared bit for bit (0 and -0 differ), and only
    // while nothing else has moved the transform or a parent since.
    if (writtenVersion_ != 0 && writtenVersion_ == transform().worldVersion() &&
        std::memcmp(&p.position, &written_.position, sizeof p.position) == 0 &&
        std::memcmp(&p.rotation, &written_.rotation, sizeof p.rotation) == 0)
        return;
    transform().setPositionAndRotation(p.position, p.rotation);
    written_ = p;
    // Read after the write, so that the stamp includes the change the write itself made.
    writtenVersion_ = transform().worldVersion();
}

}  // namespace platform
