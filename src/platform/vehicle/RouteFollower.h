#pragma once
// The geometry of following a road: a drive line measured along its length,
// steering by look-ahead (pure pursuit) and a speed plan from the line's
// curvature and the stops ahead, within a braking distance.
//
// Everything here is in the ground plane (x, z) and knows nothing of the
// scene: the driving bot (platform/app/AutoDrive) builds a DriveLine from a
// level's RoadPath and the places it must visit, and turns what these
// functions answer into a player's inputs.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The right-hand side of a ground-plane direction (x right, z forward).
inline Vec2 rightOf(const Vec2& d) { return {d.y, -d.x}; }

class DriveLine {
public:
    DriveLine() = default;
    // Points closer than 5 cm to the previous one are dropped.
    explicit DriveLine(const std::vector<Vec2>& points);

    bool empty() const { return pts_.size() < 2; }
    float length() const { return s_.empty() ? 0.0f : s_.back(); }
    const std::vector<Vec2>& points() const { return pts_; }
    // The point and the unit direction at distance s along the line
    // (clamped to its ends).
    Vec2 at(float s) const;
    Vec2 direction(float s) const;

    struct Projection {
        float s = 0;        // distance along the line of the closest point
        float lateral = 0;  // signed distance from it, positive to the right
        float distance = 0; // unsigned distance to it
    };
    // The closest point of the line; with `nearS` >= 0 only the part within
    // `window` metres of it is searched (a follower's last position keeps it
    // from jumping to another leg of a winding road).
    Projection project(const Vec2& p, float nearS = -1, float window = 80) const;
    // Curvature (1/m, positive to the right) over a span centred on s.
    float curvature(float s, float span = 12) const;

    // A line beside this one, `offset(s)` metres to the right, sampled every
    // `step` metres.
    template <class F> DriveLine shifted(F offset, float step = 2.0f) const {
        std::vector<Vec2> out;
        for (float s = 0; s < length(); s += step) out.push_back(at(s) + rightOf(direction(s)) * offset(s));
        out.push_back(at(length()) + rightOf(direction(length())) * offset(length()));
        return DriveLine(out);
    }
    // Corners rounded by a few passes of corner cutting (the ends stay).
    DriveLine smoothed(int passes = 2) const;

private:
    size_t segmentAt(float s) const;
    std::vector<Vec2> pts_;
    std::vector<float> s_;  // distance along the line of each point
};

// Pure pursuit: the steering angle (radians, positive to the right) that
// puts the rear axle on a circle through `target`, for a wheelbase in metres.
float pursuitSteerAngle(const Vec2& rearAxle, const Vec2& heading, const Vec2& target, float wheelbase);

// The look-ahead distance at a speed: longer when faster, within bounds.
float lookAhead(float speedMs, float minimum = 7.0f, float seconds = 1.1f, float maximum = 26.0f);

struct SpeedLimitPoint {
    float s;      // along the line
    float speed;  // m/s to be at (or below) there
};

struct SpeedPlanSettings {
    float cruise = 16.7f;        // m/s on a straight road
    float lateralAccel = 1.6f;   // m/s^2 held through a bend
    float braking = 2.0f;        // m/s^2 the plan may count on
    float horizon = 200;         // metres looked ahead
    float sampleStep = 2;        // metres between curvature samples
};

// The highest speed allowed now at distance `s` along the line: every bend
// ahead and every limit point (a stop at speed 0) can still be met by
// braking at `braking`.
float plannedSpeed(const DriveLine& line, float s, const std::vector<SpeedLimitPoint>& limits,
                   const SpeedPlanSettings& settings);

// Distance to stop from a speed at a deceleration (both positive).
inline float brakingDistance(float speedMs, float decel) { return speedMs * speedMs / (2.0f * decel); }

// A light that has just turned red in front of the driver: what it does.
struct AmberMoment {
    float toStop = 0;          // m to where it would stop, a little short of the line
    float toLine = 0;          // m to the stop line itself, the last place to stop
    float speed = 0;           // m/s
    float across = 0;          // m until the whole rig is past the junction's far side
    float comfortBraking = 2;  // m/s^2 it brakes at without fuss
    float fullBraking = 4;     // m/s^2 with the brakes as hard as they go
    float clearSeconds = 3;    // how long the crossing traffic is held after the change
    float brakeDelay = 0;      // s the brakes take to come on, run at full speed
};
// True: it goes on through. It stops when it comfortably can; too close
// for that, it goes through only if the rig is across before the crossing
// traffic moves, and otherwise stops hard, unless even that would end
// past the line (counting the way run while the brakes come on).
bool goesThroughAmber(const AmberMoment& m);

}  // namespace platform
