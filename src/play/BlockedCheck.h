#pragma once
// BlockedCheck: tells a rig that something solid holds back from one that
// merely will not pull, so the HUD can say "Blocked" instead of leaving the
// driver reading "0 km/h D1 1350 rpm" in both cases.
//
// Fed once a frame with what the driver does and where the truck is. The
// rig counts as blocked when the accelerator (the throttle in the direction
// of travel: W forward, S in reverse) has been held with the engine running
// for `holdTime` seconds while the truck stayed within `stillRadius` of one
// spot, and the caller's probe finds something solid in the way. A stall on
// a grade, in mud or against the brakes has nothing in the way and never
// reads as blocked. Once blocked it stays so (the driver may let go to read
// the line) until the truck has moved `clearDistance` from the spot, the
// engine stops, the throttle is held the other way (the count starts
// again: a rig boxed in both ways is told so), or no throttle has been
// held for `lingerTime` seconds.
//
// The probe is asked only once the rig has been still under throttle for
// the hold time, so the rays it casts cost nothing while driving.
#include <functional>

#include "platform/core/Math.h"

namespace game {

class BlockedCheck {
public:
    struct Sample {
        float dt = 0;              // s since the last sample
        bool engineRunning = false;
        float throttle = 0;        // 0..1 in the direction of travel
        int direction = 1;         // 1 forward, -1 reverse
        platform::Vec3 position{0.0f};
    };
    // Whether something solid stands in the way in `direction` now.
    using Probe = std::function<bool(int direction)>;

    float holdTime = 1.5f;       // s of throttle without moving
    float stillRadius = 0.3f;    // m the truck may rock and still count as not moving
    float clearDistance = 1.0f;  // m away from the spot that ends it
    float lingerTime = 4.0f;     // s with no throttle that end it
    float minThrottle = 0.5f;    // what counts as the accelerator held
    float probeEvery = 0.2f;     // s between looks while still and not yet blocked

    // True while the rig reads as blocked.
    bool update(const Sample& s, const Probe& probe);
    bool blocked() const { return blocked_; }
    // The direction it was blocked in (1 ahead, -1 behind).
    int blockedDirection() const { return blockedDirection_; }

private:
    void restartAt(const platform::Vec3& p);

    bool blocked_ = false;
    int blockedDirection_ = 1;
    bool anchored_ = false;
    platform::Vec3 anchor_{0.0f};
    float stillFor_ = 0;
    float idleFor_ = 0;
    float sinceProbe_ = 1e9f;
    int direction_ = 1;
};

}  // namespace game
