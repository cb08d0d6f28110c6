#pragma once
// A road surface swept along a polyline. Each point gets a cross-section
// exactly `width` wide, perpendicular to the road's direction there (the
// mean of the two segments that meet at it) and level, then tilted about
// that direction by the point's banking angle: a positive angle raises the
// right-hand edge (the outer edge of a left turn). u runs 0 at the left edge
// to 1 at the right edge, so a lane texture lines up across the road; v is
// the distance along the road divided by `uvLength`.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform {

struct RoadStripSpec {
    std::vector<Vec3> points;
    float width = 8;
    // Degrees: one value per point, or one value for every point, or none.
    std::vector<float> banking;
    float uvLength = 8;
};

// nullptr with `error` set when the spec cannot make a road (fewer than two
// distinct points, a width or uvLength that is not positive, a banking list
// of the wrong length, a value that is not finite).
MeshPtr buildRoadStrip(const RoadStripSpec& spec, std::string& error);

}  // namespace platform
