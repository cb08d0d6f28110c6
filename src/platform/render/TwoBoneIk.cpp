/*
 * Finds the triangle formed by the two bone lengths and the distance to the target, places the
 * elbow in a chosen plane, and reads the rotations off the old and new bone directions. Zero
 * weight or a bone without length leaves both rotations at identity.
 */
#include "platform/render/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kEps = 1e-6f;

Quat fromTo(const Vec3& u, const Vec3& v) {
    const float lu = glm::length(u), lv = glm::length(v);
    if (lu < kEps || lv < kEps) return Quat(1, 0, 0, 0);
    return glm::rotation(u / lu, v / lv);
}

// `axis` must have unit length.
Vec3 perpendicular(const Vec3& v, const Vec3& axis) { return v - axis * glm::dot(v, axis); }

Vec3 anyPerpendicular(const Vec3& axis) {
    const Vec3 other = std::fabs(axis.y) < 0.9f ? kUp : kRight;
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

TwoBoneSolution solveTwoBone(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& targetIn, float weight,
                             const Vec3& hint, float hintWeight) {
    TwoBoneSolution s;
    // The finite test comes first because clamp would let a NaN through.
    weight = std::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, 1.0f);
    hintWeight = std::clamp(std::isfinite(hintWeight) ? hintWeight : 0.0f, 0.0f, 1.0f);
    const float la = glm::length(b - a), lb = glm::length(c - b);
    if (weight <= 0 || la < kEps || lb < kEps) return s;

    const Vec3 target = c + (targetIn - c) * weight;
    Vec3 toTarget = target - a;
    float dist = glm::length(toTarget);
    const Vec3 dir = dist > kEps ? toTarget / dist : glm::normalize(c - a);
    // Keep the triangle possible: not longer than the arm, not shorter than
    // the difference of its bones.
    dist = std::clamp(dist, std::fabs(la - lb) + 1e-4f, la + lb - 1e-4f);

    // The plane the elbow bends in: the current one, turned towards the hint.
    Vec3 current = perpendicular(b - a, dir);
    // A straight arm has no bending plane of its own, so one is picked.
    current = glm::length(current) > kEps ? glm::normalize(current) : anyPerpendicular(dir);
    Vec3 pole = current;
    const Vec3 toHint = perpendicular(hint - a, dir);
    if (hintWeight > 0 && glm::length(toHint) > kEps) {
        const Vec3 blended = current * (1 - hintWeight) + glm::normalize(toHint) * hintWeight;
        // Opposite directions at half weight cancel out; the hint then decides.
        pole = glm::length(blended) > kEps ? glm::normalize(blended) : glm::normalize(toHint);
    }

    // Law of cosines: bones 3 and 4 at distance 5 give cosA 0.6, putting the elbow 1.8 along `dir`
    // and 2.4 along `pole`.
    const float cosA = std::clamp((la * la + dist * dist - lb * lb) / (2 * la * dist), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const Vec3 elbow = a + dir * (la * cosA) + pole * (la * sinA);
    const Vec3 hand = a + dir * dist;

    s.upper = fromTo(b - a, elbow - a);
    // Starts from the second bone as `upper` has already turned it.
    s.lower = fromTo(s.upper * (c - b), hand - elbow);
    return s;
}

}  // namespace platform
