#include "platform/physics/PhysicsWheel.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/WorldCore.h"

namespace platform {

using namespace physics_detail;

namespace {
constexpr float kMaxSteer = 80.0f;
// Tyres on tarmac lose a little to rolling; it also lets a parked vehicle
// settle instead of creeping on numerical noise.
constexpr float kRollingResistance = 0.006f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float nonNegative(float v) { return std::max(0.0f, v); }
}  // namespace

PhysicsWheel::PhysicsWheel(WorldCore& core, PhysicsBody& body, const WheelDesc& d)
    : core_(core), body_(body), owner_(d.owner) {
    position_ = finite(d.position) ? d.position : Vec3(0.0f);
    radius_ = finite(d.radius) ? nonNegative(d.radius) : 0.0f;
    mass_ = finite(d.mass) && d.mass > 0 ? d.mass : 20.0f;
    suspension_ = finite(d.suspensionDistance) ? nonNegative(d.suspensionDistance) : 0.3f;
    spring_ = finite(d.spring) ? nonNegative(d.spring) : 35000.0f;
    damper_ = finite(d.damper) ? nonNegative(d.damper) : 4500.0f;
    forceAppPoint_ = finite(d.forceAppPointDistance) ? d.forceAppPointDistance : 0.0f;
    forward_.grip = finite(d.forwardFriction.grip) ? nonNegative(d.forwardFriction.grip) : 1.0f;
    sideways_.grip = finite(d.sidewaysFriction.grip) ? nonNegative(d.sidewaysFriction.grip) : 1.0f;
    sideways_.stiffness = finite(d.sidewaysFriction.stiffness) ? nonNegative(d.sidewaysFriction.stiffness) : 0.0f;
    layer_ = PhysicsLayers::validLayer(d.layer) ? d.layer : 0;
    enabled_ = d.enabled;
}

bool PhysicsWheel::acceptInput(bool ok) {
    if (ok) return true;
    if (!warnedInput_) {
        Debug::LogWarning("Physics: wheel " + std::to_string(owner_) + " ignored a non-finite input");
        warnedInput_ = true;
    }
    return false;
}

void PhysicsWheel::setRadius(float r) {
    if (acceptInput(finite(r))) radius_ = nonNegative(r);
}
void PhysicsWheel::setMotorTorque(float nm) {
    if (acceptInput(finite(nm))) motorTorque_ = nm;
}
void PhysicsWheel::setBrakeTorque(float nm) {
    if (acceptInput(finite(nm))) brakeTorque_ = nonNegative(nm);
}
void PhysicsWheel::setSteerAngle(float deg) {
    if (acceptInput(finite(deg))) steerAngle_ = std::clamp(deg, -kMaxSteer, kMaxSteer);
}
void PhysicsWheel::setSpring(float k) {
    if (acceptInput(finite(k))) spring_ = nonNegative(k);
}
void PhysicsWheel::setDamper(float c) {
    if (acceptInput(finite(c))) damper_ = nonNegative(c);
}
void PhysicsWheel::setSuspensionDistance(float m) {
    if (acceptInput(finite(m))) suspension_ = nonNegative(m);
}
void PhysicsWheel::setForwardFriction(const WheelFriction& f) {
    if (acceptInput(finite(f.grip))) forward_.grip = nonNegative(f.grip);
}
void PhysicsWheel::setSidewaysFriction(const WheelFriction& f) {
    if (acceptInput(finite(f.grip) && finite(f.stiffness))) {
        sideways_.grip = nonNegative(f.grip);
        sideways_.stiffness = nonNegative(f.stiffness);
    }
}
void PhysicsWheel::setLayer(int layer) {
    if (PhysicsLayers::validLayer(layer)) layer_ = layer;
}
void PhysicsWheel::setPosition(const Vec3& p) {
    if (acceptInput(finite(p))) position_ = p;
}

float PhysicsWheel::rpm() const { return omega_ * 60.0f / kTwoPi; }

bool PhysicsWheel::groundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

PhysicsPose PhysicsWheel::worldPose() const {
    PhysicsPose b = body_.pose();
    Vec3 centre = position_ - kUp * (suspension_ - compression_);
    Quat steer = glm::angleAxis(glm::radians(steerAngle_), kUp);
    Quat spin = glm::angleAxis(spinAngle_, kRight);
    return {b.position + b.rotation * centre, b.rotation * steer * spin};
}

void PhysicsWheel::spinFree(float dt) {
    // In the air the wheel spins up under the motor and down under the brake.
    float inertia = 0.5f * mass_ * std::max(radius_, 0.05f) * std::max(radius_, 0.05f);
    omega_ += motorTorque_ / inertia * dt;
    float brakeDelta = (brakeTorque_ + 0.5f) / inertia * dt;
    if (std::abs(omega_) <= brakeDelta) omega_ = 0;
    else omega_ -= std::copysign(brakeDelta, omega_);
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);
}

namespace {
constexpr int kTyreRounds = 4;
// Below this rolling speed the slip angle is taken against it, so a slow or
// parked wheel's side force stays finite and smooth.
constexpr float kSlipSpeedFloor = 2.0f;
// A braked wheel slower than this over the road has stopped: from here on
// its brake and its grip hold the spot (static friction) instead of only
// the speed, so a push they can bear (a trailer against a held truck, a
// grade) cannot walk it along or sideways a little every step. Pushed
// further than kAnchorSlip from the spot, they have given way: it slides.
constexpr float kAnchorSpeed = 0.05f;  // m/s
constexpr float kAnchorSlip = 0.05f;   // m
// The share of the distance from the spot the brake takes back per step.
constexpr float kAnchorPull = 0.2f;

btVector3 contactVelocity(const btRigidBody* rb, const btRigidBody* ground, const btVector3& point) {
    btVector3 v = rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
    if (ground) v -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
    return v;
}
}  // namespace

void PhysicsWheel::stepWheels(const std::vector<PhysicsWheel*>& wheels, float dt) {
    bool anyGrounded = false;
    for (PhysicsWheel* w : wheels) anyGrounded |= w->sense(dt);
    if (anyGrounded) {
        for (int round = 0; round < kTyreRounds; ++round) {
            for (PhysicsWheel* w : wheels) {
                if (w->grounded_ && w->contact_.hasFrame) w->solveTyre();
            }
        }
    }
    for (PhysicsWheel* w : wheels) w->finishStep(dt);
}

bool PhysicsWheel::sense(float dt) {
    grounded_ = false;
    compression_ = 0;
    contact_ = Contact{};
    btRigidBody* rb = body_.rb_.get();
    if (!enabled_ || radius_ <= 0 || body_.kinematic_ || !body_.inWorld_) return false;
    const btTransform& t = rb->getWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 up = basis.getColumn(1);
    const btVector3 mount = t * toBt(position_ - body_.com_);
    const float rayLength = suspension_ + radius_;

    RayResult ray;
    if (!core_.castRay(mount, -up, rayLength, PhysicsLayers::collisionMask(layer_) & ~layerBit(kCameraBlockerLayer), false, rb, ray)) return false;
    grounded_ = true;
    const btVector3 point = toBt(ray.hit.point);
    const btVector3 n = toBt(ray.hit.normal);
    const btVector3 com = rb->getCenterOfMassPosition();
    const btRigidBody* ground = btRigidBody::upcast(ray.object);
    if (ground && ground->getInvMass() == 0 && !ground->isKinematicObject()) ground = nullptr;

    // Suspension: spring on the travel used, damper on its rate.
    float drop = ray.hit.distance - radius_;  // wheel centre below the mount
    compression_ = std::clamp(suspension_ - drop, 0.0f, suspension_);
    btVector3 v = contactVelocity(rb, ground, point);
    float compressionSpeed = -v.dot(up);
    float load = std::max(0.0f, spring_ * compression_ + damper_ * compressionSpeed);
    btVector3 impulse = n * (load * dt);
    if (drop < 0) {
        // Past full travel: stop the body going further down, like a bump stop.
        float vn = v.dot(n);
        if (vn < 0) impulse += n * (-vn / rb->computeImpulseDenominator(point, n));
    }
    rb->applyImpulse(impulse, point - com);
    if (ground && ground->getInvMass() > 0) {
        // A ray is no contact Bullet sees: a loose body rolled over must be
        // woken here, or it would keep the push and not move.
        auto* pushed = const_cast<btRigidBody*>(ground);
        pushed->activate();
        pushed->applyImpulse(-impulse, point - ground->getCenterOfMassPosition());
    }

    hit_ = WheelHit{};
    hit_.collider = ray.hit.collider;
    hit_.layer = ray.hit.layer;
    hit_.point = ray.hit.point;
    hit_.normal = ray.hit.normal;
    hit_.force = load;

    // Tyre frame on the ground plane, turned by the steer angle.
    float steer = glm::radians(steerAngle_);
    btVector3 heading = basis * btVector3(std::sin(steer), 0, std::cos(steer));
    btVector3 forward = heading - n * heading.dot(n);
    if (forward.length2() < 1e-8f || load <= 0) return true;
    forward.normalize();
    btVector3 side = n.cross(forward);
    Contact& c = contact_;
    c.hasFrame = true;
    c.point = toGlm(point);
    c.normal = toGlm(n);
    c.forward = toGlm(forward);
    c.side = toGlm(side);
    c.applyAt = toGlm(point + up * forceAppPoint_ - com);
    c.kLong = 1.0f / rb->computeImpulseDenominator(point, forward);
    c.kLat = 1.0f / rb->computeImpulseDenominator(point, side);
    c.drive = motorTorque_ / radius_ * dt;
    c.brakeMax = (brakeTorque_ / radius_ + kRollingResistance * load) * dt;
    c.maxLong = forward_.grip * load * dt;
    c.maxLat = sideways_.grip * load * dt;
    c.slipLat = c.maxLat;
    if (sideways_.stiffness > 0) {
        btVector3 v0 = contactVelocity(rb, ground, point);
        float slip = std::abs(v0.dot(side)) / std::max(std::abs(v0.dot(forward)), kSlipSpeedFloor);
        c.slipLat = std::min(c.maxLat, sideways_.stiffness * std::min(slip, 1.0f) * load * dt);
    }
    c.ground = ground;
    holdSpot(ground, std::hypot(v.dot(forward), v.dot(side)), dt);
    return true;
}

void PhysicsWheel::holdSpot(const void* groundBody, float slideSpeed, float dt) {
    Contact& c = contact_;
    const auto* ground = static_cast<const btRigidBody*>(groundBody);
    const btVector3 point = toBt(c.point);
    c.holdLong = c.holdLat = 0;
    if (brakeTorque_ <= 0 || ground != anchorGround_) anchored_ = false;
    // The spot is kept in the ground body's frame, so a wheel braked on a
    // moving platform stays with it.
    const btTransform frame = ground ? ground->getWorldTransform() : btTransform::getIdentity();
    if (!anchored_) {
        if (brakeTorque_ <= 0 || slideSpeed >= kAnchorSpeed) return;
        anchored_ = true;
        anchorGround_ = ground;
        anchor_ = toGlm(frame.inverse() * point);
        return;
    }
    const btVector3 off = point - frame * toBt(anchor_);
    const float along = off.dot(toBt(c.forward)), across = off.dot(toBt(c.side));
    if (along * along + across * across > kAnchorSlip * kAnchorSlip) {
        anchored_ = false;  // the brake or the grip gave way
        return;
    }
    c.holdLong = -along * kAnchorPull / dt;
    c.holdLat = -across * kAnchorPull / dt;
    // Standing, the tyre does not need a slip angle to grip across: it
    // holds with all its grip.
    c.slipLat = c.maxLat;
}

void PhysicsWheel::solveTyre() {
    // Sequential impulses: each round asks for the brake impulse that stops
    // the contact along the wheel (within the brake's budget) and the side
    // impulse that stops it sliding across, then keeps the total inside the
    // friction ellipse and applies only the change from the last round.
    Contact& c = contact_;
    btRigidBody* rb = body_.rb_.get();
    const btRigidBody* ground = static_cast<const btRigidBody*>(c.ground);
    const btVector3 point = toBt(c.point), forward = toBt(c.forward), side = toBt(c.side);
    btVector3 v = contactVelocity(rb, ground, point);
    float vLong = v.dot(forward), vLat = v.dot(side);

    c.brake = std::clamp(c.brake - (vLong - c.holdLong) * c.kLong, -c.brakeMax, c.brakeMax);
    float wantLong = c.drive + c.brake;
    float wantLat = std::clamp(c.appliedLat - (vLat - c.holdLat) * c.kLat, -c.slipLat, c.slipLat);
    float ex = c.maxLong > 0 ? wantLong / c.maxLong : (wantLong != 0 ? 2.0f : 0.0f);
    float ey = c.maxLat > 0 ? wantLat / c.maxLat : (wantLat != 0 ? 2.0f : 0.0f);
    float e = std::sqrt(ex * ex + ey * ey);
    float scale = e > 1 ? 1.0f / e : 1.0f;
    float jLong = c.maxLong > 0 ? wantLong * scale : 0.0f;
    float jLat = c.maxLat > 0 ? wantLat * scale : 0.0f;
    rb->applyImpulse(forward * (jLong - c.appliedLong) + side * (jLat - c.appliedLat), toBt(c.applyAt));
    c.appliedLong = jLong;
    c.appliedLat = jLat;
    hit_.forwardSlip = std::clamp(ex, -1.0f, 1.0f);
    hit_.sidewaysSlip = std::clamp(ey, -1.0f, 1.0f);
}

void PhysicsWheel::finishStep(float dt) {
    if (!grounded_) {
        spinFree(dt);
        return;
    }
    float vLong = 0;
    if (contact_.hasFrame) {
        btVector3 v = contactVelocity(body_.rb_.get(), static_cast<const btRigidBody*>(contact_.ground), toBt(contact_.point));
        vLong = v.dot(toBt(contact_.forward));
    }
    omega_ = vLong / radius_;
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);
}

}  // namespace platform
