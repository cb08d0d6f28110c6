#pragma once
// RoadPath: a level's main road as data, for anything that drives it
// without a person at the wheel (the driving bot).
//
// `points` is the road's centre line from start to finish, in the frame of
// the object that carries the component; traffic keeps right, so the lane
// to drive is `laneOffset` metres right of it. Written by the world
// generator (scripts/worldgen/roadpath.py).
//
// Scene data: {"type": "RoadPath", "points": [[0, 0, -30], [0, 0, 330], ...], "laneOffset": 1.75}
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vehicle/RouteFollower.h"

namespace platform {

class RoadPath : public Component {
    TRUCK_COMPONENT(RoadPath)
public:
    std::vector<Vec3> points;
    float laneOffset = 1.75f;

    // The centre line in world space.
    std::vector<Vec3> worldPoints() const;
    // The centre line on the ground plane (x, z), as a line to measure along.
    DriveLine groundLine() const;
};

}  // namespace platform
