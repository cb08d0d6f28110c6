/*
 * Wraps one Bullet rigid body and converts between the object's pose and Bullet's, whose origin is
 * the centre of mass. A change of colliders or centre of mass goes through rebuildShape, which
 * takes the body out of the world, works out mass and shape again and puts it back at the same
 * object pose. Around a world step, preStep records the old pose and applies drag, and postStep
 * checks the result and returns to the last good pose if it blew up.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/WorldCore.h"

namespace platform {

using namespace physics_detail;

namespace {
// Beyond this a level-sized world has blown up, even if the numbers are finite.
constexpr float kRunawayDistance = 1.0e6f;
constexpr float kRunawaySpeed = 1.0e5f;
// Below these for Bullet's two seconds a loose body sleeps: slow enough that
// a post starting to topple over is not frozen mid-fall (about a tenth of a
// metre and a tenth of a radian per second: the usual game-engine figure).
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

// Position is compared squared, so 1e-12 means within 1e-6 of the origin. The absolute w accepts
// both q and -q, which are the same rotation.
bool isIdentity(const PhysicsPose& p) {
    return glm::dot(p.position, p.position) < 1e-12f && std::abs(std::abs(p.rotation.w) - 1.0f) < 1e-6f;
}
}  // namespace

PhysicsBody::PhysicsBody(WorldCore& core, const BodyDesc& d) : core_(core), owner_(d.owner) {
    tag_.body = this;
    tag_.serial = core_.newSerial();
    if (finite(d.mass) && d.mass > 0) {
        mass_ = d.mass;
    } else {
        Debug::LogError("Physics: body " + std::to_string(owner_) + " has mass " + std::to_string(d.mass) +
                        "; a body needs a mass above 0, using 1");
    }
    drag_ = finite(d.drag) ? std::max(0.0f, d.drag) : 0.0f;
    angularDrag_ = finite(d.angularDrag) ? std::max(0.0f, d.angularDrag) : 0.05f;
    kinematic_ = d.kinematic;
    useGravity_ = d.useGravity;
    interpolate_ = d.interpolate;
    layer_ = PhysicsLayers::validLayer(d.layer) ? d.layer : 0;

    compound_ = std::make_unique<btCompoundShape>(true, 0);
    compoundShape_ = true;
    // The null is the motion state: poses are read from the body's own transform instead. The
    // inertia of (1, 1, 1) is overwritten by applyMassProperties below.
    btRigidBody::btRigidBodyConstructionInfo ci(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
    ci.m_linearDamping = 0;   // drag is ours, applied per step in the usual
    ci.m_angularDamping = 0;  // game-engine form rather than Bullet's
    rb_ = std::make_unique<btRigidBody>(ci);
    rb_->setFriction(kSurfaceFriction);
    rb_->setUserPointer(&tag_);
    rb_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);

    PhysicsPose start = usablePose(d.pose) ? normalised(d.pose) : PhysicsPose{};
    // Comes before setBulletPose, which needs com_ to place Bullet's origin.
    computeMassProperties();
    setBulletPose(start, true);
    prevPose_ = lastGoodPose_ = start;
    applyMassProperties();
    addToWorld();
}

PhysicsBody::~PhysicsBody() {
    // Bullet's world holds a plain pointer to rb_, so the body has to leave before its members are
    // freed.
    removeFromWorld();
    core_.forgetContacts(tag_.serial);
}

PhysicsCollider* PhysicsBody::solidChild(int index) const {
    if (solidChildren_.empty()) return nullptr;
    // An index outside the list, such as the -1 Bullet reports for a shape that is not a compound,
    // falls back to the first solid collider. Valid indices match the compound because
    // rebuildShape adds children in this list's order.
    if (index < 0 || index >= int(solidChildren_.size())) index = 0;
    return solidChildren_[index];
}

bool PhysicsBody::acceptInput(bool ok, const char* what) {
    if (ok) return true;
    // One flag serves every kind of input, so a body fed NaN each step logs once; after a bad
    // velocity, a bad force is dropped in silence.
    if (!warnedInput_) {
        Debug::LogWarning("Physics: body " + std::to_string(owner_) + " ignored a non-finite " + what);
        warnedInput_ = true;
    }
    return false;
}

// --- pose -------------------------------------------------------------------

PhysicsPose PhysicsBody::pose() const {
    const btTransform& t = rb_->getWorldTransform();
    Quat r = toGlm(t.getRotation());
    // Takes the rotated centre of mass off Bullet's origin. With com_ (0, 1, 0), no rotation and
    // Bullet's origin at (5, 3, 0), the object is at (5, 2, 0).
    return {toGlm(t.getOrigin()) - r * com_, r};
}

// Blends from the pose before the last step (alpha 0) to the current one (alpha 1): x going from 2
// to 4 gives 2.5 at alpha 0.25. Without interpolation, or with a non-finite alpha, the current
// pose is returned.
PhysicsPose PhysicsBody::renderPose(float alpha) const {
    PhysicsPose now = pose();
    if (!interpolate_ || !finite(alpha)) return now;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return {glm::mix(prevPose_.position, now.position, alpha), glm::slerp(prevPose_.rotation, now.rotation, alpha)};
}

// Expects a normalised rotation; the callers see to that.
void PhysicsBody::setBulletPose(const PhysicsPose& p, bool resetInterpolation) {
    btTransform t(toBt(p.rotation), toBt(p.position + p.rotation * com_));
    rb_->setWorldTransform(t);
    if (resetInterpolation) rb_->setInterpolationWorldTransform(t);
    // Queries made before the next step need the bounds at the new place.
    if (inWorld_) core_.world->updateSingleAabb(rb_.get());
    syncAttachedTriggers();
}

void PhysicsBody::setPose(const PhysicsPose& p) {
    if (!acceptInput(usablePose(p), "pose")) return;
    PhysicsPose n = normalised(p);
    wakeUp();
    setBulletPose(n, true);
    // Resetting prevPose_ too makes this a teleport: renderPose does not slide the body across the
    // gap. Velocity is left as it was.
    prevPose_ = lastGoodPose_ = n;
}

// A kinematic move leaves prevPose_ alone, so renderPose glides between the two poses. A dynamic
// body is teleported by setPose instead.
void PhysicsBody::movePose(const PhysicsPose& p) {
    if (!kinematic_) {
        setPose(p);
        return;
    }
    if (!acceptInput(usablePose(p), "pose")) return;
    // Leaving the interpolation transform where it was lets Bullet derive
    // the kinematic velocity that pushes dynamic bodies out of the way.
    setBulletPose(normalised(p), false);
}

void PhysicsBody::syncAttachedTriggers() {
    for (PhysicsCollider* c : colliders_) {
        // Standalone colliders have a Bullet object of their own, which does not follow the body
        // by itself.
        if (c->standalone()) c->updateOwnObjectPose();
    }
}

// --- mass ---------------------------------------------------------------------

void PhysicsBody::computeMassProperties() {
    float totalVolume = 0;
    Vec3 centroid(0.0f);
    for (PhysicsCollider* c : solidChildren_) {
        totalVolume += c->volume();
        centroid += c->volume() * c->pose_.position;
    }
    // Colliders weigh in by volume, as if of one density: volumes 1 and 3 at x = 0 and x = 4 put
    // the centre at x = 3. A centre set by hand is kept.
    if (!customCom_) com_ = totalVolume > 0 ? centroid / totalVolume : Vec3(0.0f);
    if (solidChildren_.empty() || totalVolume <= 0) {
        inertia_ = Vec3(mass_ / 6.0f);  // a 1 m cube, as good a guess as any
        return;
    }
    Vec3 sum(0.0f);
    for (PhysicsCollider* c : solidChildren_) {
        float m = mass_ * c->volume() / totalVolume;
        btVector3 li;
        c->shape_->calculateLocalInertia(m, li);
        glm::mat3 R = glm::mat3_cast(c->pose_.rotation);
        Vec3 d = c->pose_.position - com_;
        for (int k = 0; k < 3; ++k) {
            float rotated = 0;
            // The diagonal of the shape's inertia turned into the body's frame. glm stores
            // columns, so R[j][k] is component k of the shape's axis j. Off-diagonal terms are
            // dropped, as Bullet takes only a diagonal.
            for (int j = 0; j < 3; ++j) rotated += R[j][k] * R[j][k] * li[j];
            // The parallel axis theorem: a mass of 2 at d = (3, 0, 0) adds nothing about x and 18
            // about y and z.
            sum[k] += rotated + m * (glm::dot(d, d) - d[k] * d[k]);
        }
    }
    // The floor matters because Bullet reads an inertia of 0 as no rotation about that axis.
    inertia_ = glm::max(sum, Vec3(1e-4f));
}

void PhysicsBody::applyMassProperties() {
    int flags = rb_->getCollisionFlags();
    if (kinematic_) {
        // Mass 0 makes Bullet mark the object static, so the flags must be written after this
        // call, not before.
        rb_->setMassProps(0, btVector3(0, 0, 0));
        // A moving-by-hand body, not a static one: it stays in Bullet's list
        // of bodies whose velocity is derived each step.
        flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
        rb_->setCollisionFlags(flags);
        rb_->setLinearVelocity(btVector3(0, 0, 0));
        rb_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb_->setMassProps(mass_, toBt(inertia_));
    }
    rb_->updateInertiaTensor();
    // Without the flag, Bullet would give the body the world's gravity each time it is added to
    // the world.
    rb_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Bullet works out the gravity force from the mass at this call, so it follows setMassProps.
    rb_->setGravity(useGravity_ && !kinematic_ ? core_.world->getGravity() : btVector3(0, 0, 0));
}

void PhysicsBody::setMass(float m) {
    // A bad mass is refused and the old one kept, whereas the drag setters below clamp negative
    // values to 0.
    if (!finite(m) || m <= 0) {
        Debug::LogError("Physics: body " + std::to_string(owner_) + " refused mass " + std::to_string(m) +
                        "; a mass must be above 0");
        return;
    }
    mass_ = m;
    wakeUp();
    computeMassProperties();
    applyMassProperties();
}

void PhysicsBody::setDrag(float d) {
    if (acceptInput(finite(d), "drag")) drag_ = std::max(0.0f, d);
}

void PhysicsBody::setAngularDrag(float d) {
    if (acceptInput(finite(d), "angular drag")) angularDrag_ = std::max(0.0f, d);
}

void PhysicsBody::setCenterOfMass(const Vec3& local) {
    if (!acceptInput(finite(local), "centre of mass")) return;
    // Has to be read before com_ changes: pose() subtracts com_ from Bullet's origin, so reading
    // it later would shift the object by the difference.
    PhysicsPose keep = pose();
    customCom_ = true;
    com_ = local;
    rebuildShape(keep);
}

void PhysicsBody::resetCenterOfMass() {
    // com_ itself stays for now, so rebuildShape() still reads the right pose before
    // computeMassProperties derives the new centre.
    customCom_ = false;
    rebuildShape();
}

Vec3 PhysicsBody::worldCenterOfMass() const { return toGlm(rb_->getCenterOfMassPosition()); }

// --- shape --------------------------------------------------------------------

void PhysicsBody::detach(PhysicsCollider* c) {
    // Off the list first, or the rebuild would take up the departing collider's shape again.
    std::erase(colliders_, c);
    rebuildShape();
}

void PhysicsBody::rebuildShape() { rebuildShape(pose()); }

void PhysicsBody::rebuildShape(const PhysicsPose& keep) {
    bool wasIn = inWorld_;
    // Bullet wants an object out of the world while its shape changes.
    removeFromWorld();

    solidChildren_.clear();
    solidLayerMask_ = 0;
    for (PhysicsCollider* c : colliders_) {
        // Triggers, disabled colliders and those without a valid shape add neither mass nor
        // contact surface.
        if (!c->trigger_ && c->enabled_ && c->valid()) {
            solidChildren_.push_back(c);
            solidLayerMask_ |= layerBit(c->layer_);
        }
    }
    computeMassProperties();

    // A shape can be used directly only if its centre, the object's origin and the centre of mass
    // coincide, since Bullet takes the shape's origin as the centre of mass.
    bool direct = solidChildren_.size() == 1 && isIdentity(solidChildren_[0]->pose_) &&
                  glm::dot(com_, com_) < 1e-12f;
    if (direct) {
        // One centred shape: no compound, the cheapest case (traffic cars).
        rb_->setCollisionShape(solidChildren_[0]->shape_.get());
        compoundShape_ = false;
        // Done after the new shape is set, so rb_ never points at a freed compound. The empty one
        // no longer refers to old child shapes.
        if (compound_->getNumChildShapes() > 0) compound_ = std::make_unique<btCompoundShape>(true, 0);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(solidChildren_.size()));
        for (PhysicsCollider* c : solidChildren_) {
            // Children are placed relative to the centre of mass: a collider at x = 4 with com_ at
            // x = 3 goes to x = 1.
            PhysicsPose local{c->pose_.position - com_, c->pose_.rotation};
            compound->addChildShape(toBt(local), c->shape_.get());
        }
        rb_->setCollisionShape(compound.get());
        // This frees the previous compound, so the body has to be switched to the new one first.
        compound_ = std::move(compound);
        compoundShape_ = true;
    }
    // com_ may have moved, so Bullet's transform is worked out again to keep the object where it
    // was.
    setBulletPose(keep, true);
    applyMassProperties();
    if (wasIn) addToWorld();
    for (PhysicsJoint* j : joints_) {
        // Bullet's joint frames are relative to the centre of mass, so connected joints are built
        // again after it may have moved.
        if (j->connected_) j->build();
    }
}

// --- world membership ----------------------------------------------------------

void PhysicsBody::addToWorld() {
    if (inWorld_) return;
    core_.addObject(rb_.get());
    // Awake when it comes in; whether it may sleep later is settled each
    // step (applySleepPolicy), as wheels and joints come and go.
    rb_->forceActivationState(DISABLE_DEACTIVATION);
    applySleepPolicy();
    rb_->setGravity(useGravity_ && !kinematic_ ? core_.world->getGravity() : btVector3(0, 0, 0));
    inWorld_ = true;
}

void PhysicsBody::removeFromWorld() {
    if (!inWorld_) return;
    core_.removeObject(rb_.get());
    inWorld_ = false;
}

// Bullet fixes an object's collision filter when it is added, so a new layer or kinematic state
// takes effect only by leaving and entering again. The body comes back awake.
void PhysicsBody::refreshInWorld() {
    if (!inWorld_) return;
    removeFromWorld();
    addToWorld();
}

// --- velocity and forces ----------------------------------------------------------

Vec3 PhysicsBody::velocity() const { return toGlm(rb_->getLinearVelocity()); }

void PhysicsBody::setVelocity(const Vec3& v) {
    if (kinematic_ || !acceptInput(finite(v), "velocity")) return;
    wakeUp();
    rb_->setLinearVelocity(toBt(v));
}

Vec3 PhysicsBody::angularVelocity() const { return toGlm(rb_->getAngularVelocity()); }

void PhysicsBody::setAngularVelocity(const Vec3& w) {
    if (kinematic_ || !acceptInput(finite(w), "angular velocity")) return;
    wakeUp();
    rb_->setAngularVelocity(toBt(w));
}

Vec3 PhysicsBody::pointVelocity(const Vec3& p) const {
    if (!finite(p)) return velocity();
    // The offset is from the centre of mass, not the object's origin. Spinning at 2 rad/s about y,
    // a point 3 along z from the centre gains 6 along x.
    return toGlm(rb_->getVelocityInLocalPoint(toBt(p) - rb_->getCenterOfMassPosition()));
}

void PhysicsBody::addForce(const Vec3& f, ForceMode mode) {
    if (kinematic_ || !acceptInput(finite(f), "force")) return;
    wakeUp();
    btVector3 v = toBt(f);
    // Force and Acceleration act over the coming step, Impulse and VelocityChange at once.
    // Multiplying by mass cancels Bullet's division: for mass 4, a value of 8 accelerates by 2 as
    // Force and by 8 as Acceleration.
    switch (mode) {
        case ForceMode::Force: rb_->applyCentralForce(v); break;
        case ForceMode::Acceleration: rb_->applyCentralForce(v * mass_); break;
        case ForceMode::Impulse: rb_->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: rb_->setLinearVelocity(rb_->getLinearVelocity() + v); break;
    }
}

void PhysicsBody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (kinematic_ || !acceptInput(finite(f) && finite(p), "force")) return;
    wakeUp();
    btVector3 rel = toBt(p) - rb_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb_->applyForce(toBt(f), rel); break;
        case ForceMode::Acceleration: rb_->applyForce(toBt(f) * mass_, rel); break;
        case ForceMode::Impulse: rb_->applyImpulse(toBt(f), rel); break;
        // Applied as an impulse rather than by setting the velocity, so that an off-centre push
        // also adds spin.
        case ForceMode::VelocityChange: rb_->applyImpulse(toBt(f) * mass_, rel); break;
    }
}

void PhysicsBody::addTorque(const Vec3& t, ForceMode mode) {
    if (kinematic_ || !acceptInput(finite(t), "torque")) return;
    wakeUp();
    btVector3 v = toBt(t);
    // Kinematic bodies returned above; their inverse inertia is zero and could not be inverted.
    btMatrix3x3 inertiaWorld = rb_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: rb_->applyTorque(v); break;
        case ForceMode::Acceleration: rb_->applyTorque(inertiaWorld * v); break;
        case ForceMode::Impulse: rb_->applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange: rb_->setAngularVelocity(rb_->getAngularVelocity() + v); break;
    }
}

// --- flags --------------------------------------------------------------------------

void PhysicsBody::setKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    // Frozen: stays where it is. Released: moves again from rest.
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
    rb_->clearForces();
    // Bullet derives a kinematic body's velocity from the gap between this transform and the
    // current one; an old gap would give the frozen body a false push.
    rb_->setInterpolationWorldTransform(rb_->getWorldTransform());
    rb_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    applyMassProperties();
    // Which pairs the body makes depends on it (a frozen body does not
    // touch static ground, but still enters volumes).
    refreshInWorld();
    for (PhysicsCollider* c : colliders_) {
        // refreshInWorld re-adds only rb_. Trigger volumes have their own objects, and those
        // outside the world stay out.
        if (c->standalone() && c->inWorld_) {
            c->removeOwnObject();
            c->addOwnObject();
        }
    }
}

void PhysicsBody::setUseGravity(bool on) {
    useGravity_ = on;
    // A sleeping body is not simulated, so without this one it would hang in place after gravity
    // is turned on.
    wakeUp();
    applyMassProperties();
}

void PhysicsBody::setLayer(int layer) {
    if (!PhysicsLayers::validLayer(layer)) {
        Debug::LogWarning("Physics: body " + std::to_string(owner_) + " refused layer " + std::to_string(layer) +
                          "; layers are 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    refreshInWorld();
}

// --- sleep ----------------------------------------------------------------------

// Wheels push and are pushed every step without a contact Bullet could see,
// a joint's partner moves it the same way, and a kinematic body is moved by
// hand: those stay awake. A wheel rolling over a loose body wakes it itself.
bool PhysicsBody::maySleep() const { return !kinematic_ && wheels_.empty() && joints_.empty(); }

void PhysicsBody::applySleepPolicy() {
    const int state = rb_->getActivationState();
    if (maySleep()) {
        // Only the forced-awake state is replaced, so running this each step does not wake a
        // sleeper. The force variant is needed because setActivationState does not leave
        // DISABLE_DEACTIVATION.
        if (state == DISABLE_DEACTIVATION) rb_->forceActivationState(ACTIVE_TAG);
    } else if (state != DISABLE_DEACTIVATION) {
        rb_->forceActivationState(DISABLE_DEACTIVATION);
        rb_->setDeactivationTime(0);
    }
}

bool PhysicsBody::isSleeping() const { return rb_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::wakeUp() {
    if (rb_->getActivationState() != DISABLE_DEACTIVATION) rb_->activate(true);
}

// --- stepping --------------------------------------------------------------------

void PhysicsBody::preStep(float dt) {
    prevPose_ = pose();
    btVector3 v = rb_->getLinearVelocity();
    // Taken before drag and the solver change it.
    preStepVelocity_ = toGlm(v);
    if (kinematic_) return;
    // Dividing keeps the factor between 0 and 1 for any drag: drag 2 at dt 0.02 gives 1 / 1.04,
    // about 0.96. A factor of 1 - drag * dt would reverse the motion once drag * dt passed 1.
    if (drag_ > 0) rb_->setLinearVelocity(v * (1.0f / (1.0f + drag_ * dt)));
    if (angularDrag_ > 0) rb_->setAngularVelocity(rb_->getAngularVelocity() * (1.0f / (1.0f + angularDrag_ * dt)));
}

void PhysicsBody::postStep() {
    const btTransform& t = rb_->getWorldTransform();
    const btMatrix3x3& b = t.getBasis();
    btVector3 v = rb_->getLinearVelocity(), w = rb_->getAngularVelocity();
    // The distance and speed limits also catch motion that is still finite but has run away.
    bool ok = finite(t.getOrigin()) && finite(b[0]) && finite(b[1]) && finite(b[2]) && finite(v) && finite(w) &&
              t.getOrigin().length() < kRunawayDistance && v.length() < kRunawaySpeed;
    if (ok) {
        // Recorded only after the checks pass, so the fallback is never a broken pose.
        lastGoodPose_ = pose();
    } else {
        ++blowUpResets_;
        Debug::LogError("Physics: body " + std::to_string(owner_) +
                        " blew up (non-finite or runaway motion); reset to its last good pose");
        rb_->setLinearVelocity(btVector3(0, 0, 0));
        rb_->setAngularVelocity(btVector3(0, 0, 0));
        rb_->clearForces();
        setBulletPose(lastGoodPose_, true);
        // Keeps renderPose from blending between the pose before the blow-up and the restored one.
        prevPose_ = lastGoodPose_;
    }
    // Bullet moved the body itself during the step, without setBulletPose, so the trigger volumes
    // are brought along here.
    syncAttachedTriggers();
}

}  // namespace platform
