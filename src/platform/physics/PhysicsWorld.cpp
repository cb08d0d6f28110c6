/*
 * Makes and destroys the simulation's objects, turns frame time into whole fixed steps, runs those
 * steps and answers ray casts. The state sits in one WorldCore, whose lists own the objects
 * through unique_ptr, while callers and bodies hold plain pointers that end with a destroy call.
 * Time goes from beginFrame, which banks it in the accumulator, to step, which runs once for each
 * step due; what stays banked feeds interpolationAlpha. Destroying a body deals with its joints,
 * wheels and colliders before the body itself is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/WorldCore.h"

namespace platform {

using namespace physics_detail;

namespace {
constexpr float kMaxRayLength = 1.0e5f;

// The step is settled before the frame limit, because the limit is checked against it: a maximum
// shorter than one step falls back to 0.1 s.
PhysicsSettings sanitised(PhysicsSettings s) {
    if (!finite(s.fixedTimeStep) || s.fixedTimeStep < 1.0f / 1000.0f || s.fixedTimeStep > 1.0f / 50.0f) {
        Debug::LogWarning("Physics: fixed time step " + std::to_string(s.fixedTimeStep) +
                          " is outside 1/1000..1/50 s; using 1/120 s");
        s.fixedTimeStep = 1.0f / 120.0f;
    }
    if (!finite(s.maxFrameTime) || s.maxFrameTime < s.fixedTimeStep) s.maxFrameTime = 0.1f;
    if (!finite(s.gravity)) s.gravity = Vec3(0.0f, -9.81f, 0.0f);
    return s;
}

// Erasing the unique_ptr deletes the object, so p must not be used afterwards.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& v, T* p) {
    std::erase_if(v, [&](const std::unique_ptr<T>& u) { return u.get() == p; });
}
}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : core_(std::make_unique<WorldCore>(sanitised(settings))) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsBody* PhysicsWorld::createBody(const BodyDesc& desc) {
    core_->bodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*core_, desc)));
    return core_->bodies.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    if (!body) return;
    // Works on copies of the body's lists, since destroyWheel, for one, erases from the list being
    // walked. A joint that belongs to another body survives and only loses its connection to this
    // one.
    std::vector<PhysicsJoint*> joints = body->joints_;
    for (PhysicsJoint* j : joints) {
        if (&j->body() == body) destroyJoint(j);
        else j->setConnectedBody(nullptr);
    }
    std::vector<PhysicsWheel*> wheels = body->wheels_;
    for (PhysicsWheel* w : wheels) destroyWheel(w);
    body->removeFromWorld();
    std::vector<PhysicsCollider*> colliders = body->colliders_;
    for (PhysicsCollider* c : colliders) {
        c->body_ = nullptr;  // the body goes anyway: skip the per-collider rebuild
        eraseOwned(core_->colliders, c);
    }
    // These pointers refer to colliders already freed, so they go before the body's destructor
    // runs.
    body->colliders_.clear();
    body->solidChildren_.clear();
    eraseOwned(core_->bodies, body);
}

PhysicsCollider* PhysicsWorld::createCollider(const ColliderDesc& desc, PhysicsBody* body) {
    core_->colliders.push_back(std::unique_ptr<PhysicsCollider>(new PhysicsCollider(*core_, desc, body)));
    PhysicsCollider* c = core_->colliders.back().get();
    if (body) {
        body->colliders_.push_back(c);
    }
    c->place();
    return c;
}

void PhysicsWorld::destroyCollider(PhysicsCollider* c) {
    if (!c) return;
    c->removeOwnObject();
    if (PhysicsBody* b = c->body_) {
        // Out of the compound before its shape goes.
        b->detach(c);
    }
    eraseOwned(core_->colliders, c);
}

PhysicsWheel* PhysicsWorld::createWheel(PhysicsBody& body, const WheelDesc& desc) {
    // The wheel's constructor is private and open to this class as a friend, so make_unique could
    // not call it.
    core_->wheels.push_back(std::unique_ptr<PhysicsWheel>(new PhysicsWheel(*core_, body, desc)));
    PhysicsWheel* w = core_->wheels.back().get();
    body.wheels_.push_back(w);
    return w;
}

void PhysicsWorld::destroyWheel(PhysicsWheel* w) {
    if (!w) return;
    // Must come first: the body is reached through w, which the next line frees.
    std::erase(w->body_.wheels_, w);
    eraseOwned(core_->wheels, w);
}

PhysicsJoint* PhysicsWorld::createJoint(PhysicsBody& body, const HitchJointDesc& desc) {
    core_->joints.push_back(std::unique_ptr<PhysicsJoint>(new PhysicsJoint(*core_, body, desc)));
    return core_->joints.back().get();
}

void PhysicsWorld::destroyJoint(PhysicsJoint* j) {
    if (!j) return;
    eraseOwned(core_->joints, j);
}

int PhysicsWorld::beginFrame(float frameTime, float timeScale) {
    const double fixed = core_->settings.fixedTimeStep;
    if (!finite(frameTime) || frameTime < 0) frameTime = 0;
    if (!finite(timeScale) || timeScale < 0) timeScale = 0;
    // The clamp applies to real time, before scaling, so a time scale above 1 can still bank more
    // than maxFrameTime.
    frameTime = std::min(frameTime, core_->settings.maxFrameTime);
    core_->accumulator += double(frameTime) * double(timeScale);
    // A hair of tolerance: 1/60 s frames at 1/120 s steps are two steps, not
    // one and a rounding error.
    int due = int(std::floor(core_->accumulator / fixed + 1e-4));
    // With a 0.1 s maximum and 1/120 s steps this is 12; the small subtraction keeps a rounding
    // error from making it 13. At a time scale of 2, a 0.1 s frame asks for 24 steps, gets 12, and
    // the rest is dropped.
    int maxSteps = std::max(1, int(std::ceil(core_->settings.maxFrameTime / fixed - 1e-4)));
    if (due > maxSteps) {
        due = maxSteps;
        core_->accumulator = 0;  // drop what cannot be caught up
    } else {
        // The tolerance above can grant a step slightly early, which would leave a tiny negative
        // remainder.
        core_->accumulator = std::max(0.0, core_->accumulator - due * fixed);
    }
    return due;
}

void PhysicsWorld::step() {
    WorldCore& c = *core_;
    c.refreshAllIfLayersChanged();
    const float dt = c.settings.fixedTimeStep;
    c.wakeApproached();
    for (auto& b : c.bodies) {
        b->applySleepPolicy();
        b->preStep(dt);
    }
    for (auto& b : c.bodies) {
        if (!b->wheels_.empty()) PhysicsWheel::stepWheels(b->wheels_, dt);
    }
    // Zero substeps makes Bullet take exactly one step of dt, without its own time accumulator.
    // The wheel impulses are already on the bodies, so this step carries them.
    c.world->stepSimulation(dt, 0);
    for (auto& b : c.bodies) b->postStep();
    c.collectEvents();
    ++c.steps;
}

int PhysicsWorld::advance(float frameTime, float timeScale, const std::function<void()>& afterStep) {
    int due = beginFrame(frameTime, timeScale);
    for (int i = 0; i < due; ++i) {
        step();
        if (afterStep) afterStep();
    }
    return due;
}

float PhysicsWorld::interpolationAlpha() const {
    // With 1/120 s steps, 1/240 s left over gives 0.5.
    return float(std::clamp(core_->accumulator / core_->settings.fixedTimeStep, 0.0, 1.0));
}

float PhysicsWorld::fixedTimeStep() const { return core_->settings.fixedTimeStep; }
uint64_t PhysicsWorld::stepCount() const { return core_->steps; }

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return core_->triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const { return core_->collisionEvents; }

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, PhysicsRayHit& hit,
                           uint32_t layerMask, TriggerHits triggers) const {
    // NaN needs its own test because it compares false with 0. An infinite distance passes and is
    // cut to kMaxRayLength below. On a miss or bad input, hit is left untouched.
    if (!finite(origin) || !finite(direction) || glm::length(direction) < 1e-9f || std::isnan(maxDistance) ||
        maxDistance <= 0) {
        return false;
    }
    core_->refreshAllIfLayersChanged();
    float length = std::min(maxDistance, kMaxRayLength);
    RayResult r;
    if (!core_->castRay(toBt(origin), toBt(glm::normalize(direction)), length, layerMask, triggers == TriggerHits::Hit,
                        nullptr, r)) {
        return false;
    }
    hit = r.hit;
    return true;
}

Vec3 PhysicsWorld::gravity() const { return toGlm(core_->world->getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
    if (!finite(g)) {
        Debug::LogWarning("Physics: ignored a non-finite gravity");
        return;
    }
    core_->world->setGravity(toBt(g));
    // Bullet passes new gravity only to bodies that are awake, and a sleeping one would not start
    // to move by itself, so each is woken and its mass properties applied again.
    for (auto& b : core_->bodies) {
        b->wakeUp();
        b->applyMassProperties();
    }
}

}  // namespace platform
