#include "play/BlockedCheck.h"

namespace game {

using namespace platform;

void BlockedCheck::restartAt(const Vec3& p) {
    anchor_ = p;
    anchored_ = true;
    stillFor_ = 0;
    sinceProbe_ = 1e9f;  // the first look comes as soon as the hold time is up
}

bool BlockedCheck::update(const Sample& s, const Probe& probe) {
    const bool pushing = s.engineRunning && s.throttle >= minThrottle;
    if (!anchored_) restartAt(s.position);
    const float moved = glm::length(flat(s.position - anchor_));

    if (blocked_) {
        idleFor_ = pushing ? 0.0f : idleFor_ + s.dt;
        // Pushing the other way is the driver following the advice: the
        // count starts again there, so a rig boxed in both ways is told so.
        const bool turnedRound = pushing && s.direction != blockedDirection_;
        if (!s.engineRunning || moved >= clearDistance || idleFor_ >= lingerTime || turnedRound) {
            blocked_ = false;
            direction_ = s.direction;
            restartAt(s.position);
        }
        return blocked_;
    }

    // A change of gear, a let-go of the pedal or a move starts the count again.
    if (!pushing || s.direction != direction_ || moved > stillRadius) {
        direction_ = s.direction;
        restartAt(s.position);
        return false;
    }
    stillFor_ += s.dt;
    sinceProbe_ += s.dt;
    if (stillFor_ < holdTime || sinceProbe_ < probeEvery) return false;
    sinceProbe_ = 0;
    if (probe && probe(s.direction)) {
        blocked_ = true;
        blockedDirection_ = s.direction;
        idleFor_ = 0;
        anchor_ = s.position;
    }
    return blocked_;
}

}  // namespace game
