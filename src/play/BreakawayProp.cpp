#include "play/BreakawayProp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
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
}  // namespace

TRUCK_REGISTER(BreakawayProp) {
    r.field("tipDegrees", &BreakawayProp::tipDegrees);
    r.field("shoveDistance", &BreakawayProp::shoveDistance);
    r.field("clearDelay", &BreakawayProp::clearDelay);
    r.field("sinkTime", &BreakawayProp::sinkTime);
    r.field("sinkDepth", &BreakawayProp::sinkDepth);
}

void BreakawayProp::Start() { spot_ = transform().position(); }

bool BreakawayProp::knockedOver() const {
    const float tipped = glm::degrees(std::acos(std::clamp(transform().up().y, -1.0f, 1.0f)));
    return tipped > tipDegrees || glm::distance(transform().position(), spot_) > shoveDistance;
}

void BreakawayProp::Update() {
    const float dt = Time::deltaTime();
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
