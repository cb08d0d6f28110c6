#include "play/BreakawayProp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

namespace {
// Below these the fallen prop lies still (it has stopped rolling off the road).
constexpr float kRestSpeed = 0.3f;     // m/s
constexpr float kRestSpin = 0.5f;      // rad/s
// A prop flung this far from its spot, or this far below it (through the
// ground, off an edge), is out of everybody's way and sight: it goes at once.
constexpr float kLostDistance = 40.0f;  // m
constexpr float kLostDrop = 5.0f;       // m
// The physics layers of the vehicles (the trucks' and trailers' prefabs,
// the traffic's cars and their wheels) and the one a knocked prop moves to.
constexpr int kPlayerLayer = 8;
constexpr int kTrailerLayer = 9;
constexpr int kCarLayer = 13;
constexpr int kCarWheelLayer = 14;
constexpr int kKnockedPropLayer = 12;
// A body meeting a standing prop at this speed or more knocks it over.
constexpr float kToppleSpeed = 1.5f;   // m/s
constexpr float kPushOn = 0.6f;        // the push ahead, a share of the hitter's speed
constexpr float kSideKick = 0.4f;      // the sideways push, likewise
constexpr float kToppleSpin = 3.0f;    // rad/s: over in about half a second
}  // namespace

TRUCK_REGISTER(BreakawayProp) {
    r.field("tipDegrees", &BreakawayProp::tipDegrees);
    r.field("shoveDistance", &BreakawayProp::shoveDistance);
    r.field("clearDelay", &BreakawayProp::clearDelay);
    r.field("sinkTime", &BreakawayProp::sinkTime);
    r.field("sinkDepth", &BreakawayProp::sinkDepth);
    r.field("throwFactor", &BreakawayProp::throwFactor);
    r.field("minThrowSpeed", &BreakawayProp::minThrowSpeed);
    r.field("maxLiftSpeed", &BreakawayProp::maxLiftSpeed);
    r.field("maxSpin", &BreakawayProp::maxSpin);
}

void BreakawayProp::Start() {
    spot_ = transform().position();
    // A knocked prop lies on the ground (the drivable layer) and meets other
    // knocked props, but no vehicle: the player's truck and trailer, their
    // wheels (on the default layer, as are the buildings), the traffic's
    // bodies and wheels drive through it, and no trigger volume hears it. It
    // sinks away a few seconds later. A 30 kg sign under a truck's wheel was
    // pressed into the ground and shot out again; on a cab's flat front a
    // pole rode upright down the road.
    for (int other : {0, kIgnoreRaycastLayer, kPlayerLayer, kTrailerLayer, kCarLayer, kCarWheelLayer})
        Physics::IgnoreLayerCollision(kKnockedPropLayer, other);
}

bool BreakawayProp::knockedOver() const {
    const float tipped = glm::degrees(std::acos(std::clamp(transform().up().y, -1.0f, 1.0f)));
    return tipped > tipDegrees || glm::distance(transform().position(), spot_) > shoveDistance;
}

void BreakawayProp::OnCollisionEnter(Collision& hit) {
    if (!hit.rigidbody) return;  // the ground, a wall
    const Vec3 v = hit.rigidbody->velocity();
    const Vec3 flat(v.x, 0, v.z);
    const float speed = glm::length(flat);
    hitSpeed_ = std::max(hitSpeed_, speed);
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (state_ != State::Standing || speed < kToppleSpeed || !rb || rb->kinematic()) return;
    // Struck while standing, it goes over, pushed on ahead and off to the
    // side it stood on (seen from the hitter's way), as a post snapped at its
    // foot does, and from then on vehicles pass through it (see Start).
    const Vec3 ahead = flat / speed;
    const Vec3 across(ahead.z, 0, -ahead.x);  // right of the way the hitter goes
    const Vec3 from = transform().position() - hit.rigidbody->transform().position();
    const Vec3 away = glm::dot(from, across) < 0 ? -across : across;
    const Vec3 fall = glm::normalize(ahead + away);
    rb->setVelocity(ahead * (speed * kPushOn) + away * (speed * kSideKick));
    rb->setAngularVelocity(glm::cross(Vec3(0, 1, 0), fall) * kToppleSpin);
    gameObject().setLayer(kKnockedPropLayer);
    state_ = State::Down;
}

void BreakawayProp::capKnock(Rigidbody& rb) const {
    if (rb.kinematic()) return;
    Vec3 v = rb.velocity();
    const float along = glm::length(Vec3(v.x, 0, v.z));
    const float cap = std::max(minThrowSpeed, hitSpeed_ * throwFactor);
    if (along > cap || v.y > maxLiftSpeed) {
        if (along > cap) {
            v.x *= cap / along;
            v.z *= cap / along;
        }
        v.y = std::min(v.y, maxLiftSpeed);
        rb.setVelocity(v);
    }
    const Vec3 w = rb.angularVelocity();
    const float spin = glm::length(w);
    if (spin > maxSpin) rb.setAngularVelocity(w * (maxSpin / spin));
}

void BreakawayProp::Update() {
    const float dt = Time::deltaTime();
    // Once a frame is enough: between two frames even a prop shot out at
    // 100 m/s moves only a metre or two before the cap takes hold.
    if (state_ != State::Sinking)
        if (Rigidbody* rb = GetComponent<Rigidbody>()) capKnock(*rb);
    switch (state_) {
    case State::Standing:
        if (knockedOver()) state_ = State::Down;
        break;
    case State::Down: {
        const Vec3 at = transform().position();
        if (glm::distance(at, spot_) > kLostDistance || at.y < spot_.y - kLostDrop) {
            Debug::Log(gameObject().path() + ": knocked down and thrown off (" + toText(glm::distance(at, spot_)) +
                       " m from its spot); switched off");
            gameObject().SetActive(false);
            break;
        }
        // It must lie still a while: a post still rolling off the road is
        // left to come to rest first.
        const Rigidbody* rb = GetComponent<Rigidbody>();
        const bool still = !rb || rb->kinematic() ||
                           (glm::length(rb->velocity()) < kRestSpeed && glm::length(rb->angularVelocity()) < kRestSpin);
        restFor_ = still ? restFor_ + dt : 0.0f;
        if (restFor_ >= clearDelay) startSinking();
        break;
    }
    case State::Sinking: {
        const float step = sinkTime > 0 ? sinkDepth * dt / sinkTime : sinkDepth;
        sunk_ += step;
        transform().setPosition(transform().position() - Vec3(0, step, 0));
        if (sunk_ >= sinkDepth) {
            Debug::Log(gameObject().path() + ": knocked down; cleared from the road");
            gameObject().SetActive(false);
        }
        break;
    }
    }
}

void BreakawayProp::startSinking() {
    state_ = State::Sinking;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->setKinematic(true);
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) c->setEnabled(false);
}

}  // namespace game
