/*
 * Flattens box colliders to rectangles on the ground and measures the clear distance between them.
 * A rectangle is held as a centre, one unit axis and two half extents; its corners, the
 * containment test and the nearest point are all worked out from these. The gap comes in two
 * stages: a projection test settles overlap, then corner distances give the length.
 */
#include "play/GroundBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/TreeWalk.h"
#include "platform/physics/Colliders.h"

namespace game {

using namespace platform;

std::vector<Vec2> GroundBox::corners() const {
    const Vec2 x = axisX * half.x, z = axisZ() * half.y;
    return {centre - x - z, centre + x - z, centre + x + z, centre - x + z};
}

bool GroundBox::contains(const Vec2& p) const {
    const Vec2 d = p - centre;
    return std::abs(glm::dot(d, axisX)) <= half.x && std::abs(glm::dot(d, axisZ())) <= half.y;
}

// Clamps p in the rectangle's own axes, so a point inside comes back as itself. With half (2, 5),
// a point at 6 along axisX and 1 along axisZ goes to (2, 1), 4 away.
Vec2 GroundBox::nearest(const Vec2& p) const {
    const Vec2 d = p - centre;
    const float u = std::clamp(glm::dot(d, axisX), -half.x, half.x);
    const float v = std::clamp(glm::dot(d, axisZ()), -half.y, half.y);
    return centre + axisX * u + axisZ() * v;
}

GroundBox GroundBox::of(const BoxCollider& box) {
    const Transform& t = box.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    GroundBox g;
    g.centre = flat(t.TransformPoint(box.center));
    Vec2 x = flat(t.right());
    // An object whose right vector points straight up or down leaves almost no length on the
    // ground; normalizing that would divide by about zero, so world x stands in.
    g.axisX = glm::length(x) > 1e-4f ? glm::normalize(x) : Vec2(1, 0);
    g.half = Vec2(box.size.x * scale.x, box.size.z * scale.z) * 0.5f;
    return g;
}

std::vector<GroundBox> GroundBox::bodiesOf(GameObject& object) {
    std::vector<GroundBox> out;
    forEachInTree(object, [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (BoxCollider* b : g.GetComponents<BoxCollider>()) {
            if (b->enabled() && !b->isTrigger) out.push_back(of(*b));
        }
    });
    return out;
}

namespace {

// Separated along one of either rectangle's axes (two rectangles overlap
// unless one of their four edge directions parts them).
bool separated(const GroundBox& a, const GroundBox& b) {
    const Vec2 axes[] = {a.axisX, a.axisZ(), b.axisX, b.axisZ()};
    const auto ca = a.corners(), cb = b.corners();
    for (const Vec2& n : axes) {
        float loA = std::numeric_limits<float>::max(), hiA = -loA, loB = loA, hiB = -loA;
        for (const Vec2& p : ca) loA = std::min(loA, glm::dot(p, n)), hiA = std::max(hiA, glm::dot(p, n));
        for (const Vec2& p : cb) loB = std::min(loB, glm::dot(p, n)), hiB = std::max(hiB, glm::dot(p, n));
        if (hiA < loB || hiB < loA) return true;
    }
    return false;
}

}  // namespace

float gapBetween(const GroundBox& a, const GroundBox& b) {
    // The corner search cannot detect overlap by itself: two bars crossed like a plus sign have no
    // corner inside each other, and it would report a positive gap.
    if (!separated(a, b)) return 0;
    // Apart, two convex shapes are nearest at a corner of one of them.
    float best = std::numeric_limits<float>::max();
    for (const Vec2& p : a.corners()) best = std::min(best, glm::length(p - b.nearest(p)));
    for (const Vec2& p : b.corners()) best = std::min(best, glm::length(p - a.nearest(p)));
    return best;
}

float gapBetween(const std::vector<GroundBox>& boxes, const GroundBox& target) {
    float best = std::numeric_limits<float>::max();
    for (const GroundBox& b : boxes) best = std::min(best, gapBetween(b, target));
    return best;
}

}  // namespace game
