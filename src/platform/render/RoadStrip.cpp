/*
 * Builds the road in three passes: it checks the spec and copies the usable points, places a left
 * and a right vertex at each, then joins neighbouring pairs with quads. The copy matters because
 * the later passes normalise the difference between neighbours, which needs a length.
 */
#include "platform/render/RoadStrip.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

MeshPtr buildRoadStrip(const RoadStripSpec& spec, std::string& error) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(spec.width > 0) || !std::isfinite(spec.width)) { error = "road width must be a positive number"; return nullptr; }
    if (!(spec.uvLength > 0) || !std::isfinite(spec.uvLength)) { error = "road uvLength must be a positive number"; return nullptr; }
    if (spec.banking.size() > 1 && spec.banking.size() != spec.points.size()) {
        error = "road banking has " + std::to_string(spec.banking.size()) + " values for " +
                std::to_string(spec.points.size()) + " points (give one, or one per point)";
        return nullptr;
    }
    // Points that repeat the previous one give no direction; drop them, with
    // their banking value.
    std::vector<Vec3> pts;
    std::vector<float> bank;
    for (size_t i = 0; i < spec.points.size(); ++i) {
        const Vec3& p = spec.points[i];
        const float b = spec.banking.empty() ? 0.0f : spec.banking[spec.banking.size() == 1 ? 0 : i];
        if (!finite(p) || !std::isfinite(b)) { error = "road point " + std::to_string(i) + " is not a finite number"; return nullptr; }
        if (!pts.empty() && glm::length(p - pts.back()) < 1e-5f) continue;
        pts.push_back(p);
        bank.push_back(b);
    }
    if (pts.size() < 2) { error = "a road needs at least two distinct points"; return nullptr; }

    MeshBuilder b;
    float along = 0;
    const float half = spec.width * 0.5f;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Adding unit directions weighs both segments equally, whatever their lengths. A turn from
        // +z to +x gives (1, 0, 1), normalised to about (0.71, 0, 0.71); an end point has just its
        // one segment.
        Vec3 dir{0};
        if (i > 0) dir += glm::normalize(pts[i] - pts[i - 1]);
        if (i + 1 < pts.size()) dir += glm::normalize(pts[i + 1] - pts[i]);
        // The sum can only vanish where two segments meet, so i is at least 1 here and pts[i - 1]
        // exists.
        if (glm::length(dir) < 1e-6f) dir = glm::normalize(pts[i] - pts[i - 1]);  // a full U-turn
        dir = glm::normalize(dir);
        Vec3 right = glm::cross(kUp, dir);
        if (glm::length(right) < 1e-6f) right = kRight;  // a vertical segment: no level direction
        right = glm::normalize(right);
        const Vec3 up = glm::cross(dir, right);
        const float a = glm::radians(bank[i]);
        // Turning both vectors by the same angle keeps them at right angles and of unit length, so
        // banking does not change the width. At 30 degrees, an 8 wide road has its right edge 2
        // above the centre and about 3.46 to the side.
        const Vec3 across = right * std::cos(a) + up * std::sin(a);
        const Vec3 normal = up * std::cos(a) - right * std::sin(a);
        if (i > 0) along += glm::length(pts[i] - pts[i - 1]);
        const float v = along / spec.uvLength;
        b.vertex(pts[i] - across * half, normal, {0, v});
        b.vertex(pts[i] + across * half, normal, {1, v});
    }
    for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // Point i owns vertices 2i (left) and 2i + 1 (right), so the first quad is 0, 1, 3, 2.
        const uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        b.quad(l0, r0, r1, l1);
    }
    return b.build("RoadStrip");
}

}  // namespace platform
