/*
 * Takes a road's centre line from scene data through the carrying object's transform to a flat
 * DriveLine, and reports data with fewer than two points as an error.
 */
#include "platform/vehicle/RoadPath.h"

#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"

namespace platform {

TRUCK_REGISTER(RoadPath) {
    r.field("points", &RoadPath::points);
    r.field("laneOffset", &RoadPath::laneOffset);
    r.validate([](const RoadPath& p, ReadContext& ctx) {
        if (p.points.size() < 2) ctx.errorAt("points", std::to_string(p.points.size()) + " points (a road needs at least two)");
    });
}

std::vector<Vec3> RoadPath::worldPoints() const {
    // Built afresh on each call, so it follows the object if that moves.
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(transform().TransformPoint(p));
    return out;
}

DriveLine RoadPath::groundLine() const {
    std::vector<Vec2> centre;
    for (const Vec3& p : worldPoints()) centre.push_back(flat(p));
    return DriveLine(centre);
}

}  // namespace platform
