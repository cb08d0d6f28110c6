/*
 * Measures a polyline by distance and works out steering and speed from it. pts_ and s_ run in
 * parallel, s_[i] being the length from the start to pts_[i]; that rising order is what
 * segmentAt() searches. project() turns a position into such a distance, which at(), direction(),
 * curvature() and plannedSpeed() accept. The free functions keep no state, so the caller carries
 * the last distance from step to step.
 */
#include "platform/vehicle/RouteFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

DriveLine::DriveLine(const std::vector<Vec2>& points) {
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one read: points at 0, 0.03 and 0.06 m
        // keep the first and third.
        if (!pts_.empty() && glm::distance(pts_.back(), p) < 0.05f) continue;
        s_.push_back(pts_.empty() ? 0.0f : s_.back() + glm::distance(pts_.back(), p));
        pts_.push_back(p);
    }
}

size_t DriveLine::segmentAt(float s) const {
    // The segment [i, i+1] holding s.
    auto it = std::upper_bound(s_.begin(), s_.end(), s);
    size_t i = it == s_.begin() ? 0 : size_t(it - s_.begin()) - 1;
    // Needs two points or more, as the unsigned size() - 2 would wrap. The cap puts the line's end
    // in the last segment: with s_ of 0, 10, 30, a distance of 10 gives 1, and 30 gives 2, capped
    // to 1.
    return std::min(i, pts_.size() - 2);
}

Vec2 DriveLine::at(float s) const {
    if (pts_.empty()) return Vec2(0);
    if (pts_.size() == 1) return pts_[0];
    s = std::clamp(s, 0.0f, length());
    const size_t i = segmentAt(s);
    const float len = s_[i + 1] - s_[i];
    const float t = len > 0 ? (s - s_[i]) / len : 0.0f;
    return pts_[i] + (pts_[i + 1] - pts_[i]) * t;
}

Vec2 DriveLine::direction(float s) const {
    if (pts_.size() < 2) return Vec2(0, 1);
    const size_t i = segmentAt(std::clamp(s, 0.0f, length()));
    return glm::normalize(pts_[i + 1] - pts_[i]);
}

DriveLine::Projection DriveLine::project(const Vec2& p, float nearS, float window) const {
    Projection best;
    if (pts_.size() < 2) return best;
    float bestD2 = std::numeric_limits<float>::max();
    size_t first = 0, last = pts_.size() - 2;
    if (nearS >= 0) {
        first = segmentAt(std::max(0.0f, nearS - window));
        last = segmentAt(std::min(length(), nearS + window));
    }
    for (size_t i = first; i <= last; ++i) {
        const Vec2 a = pts_[i], ab = pts_[i + 1] - pts_[i];
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 q = a + ab * t;
        const float d2 = glm::dot(p - q, p - q);
        if (d2 < bestD2) {
            bestD2 = d2;
            best.s = s_[i] + std::sqrt(len2) * t;
            const Vec2 dir = len2 > 0 ? ab / std::sqrt(len2) : Vec2(0, 1);
            // Only the sideways part: for a point beyond either end of the line, distance also
            // counts the stretch past the end and is the larger.
            best.lateral = glm::dot(p - q, rightOf(dir));
            best.distance = std::sqrt(d2);
        }
    }
    return best;
}

float DriveLine::curvature(float s, float span) const {
    const float a = std::max(0.0f, s - span / 2), b = std::min(length(), s + span / 2);
    if (b - a < 1e-3f) return 0;
    const Vec2 d0 = direction(a), d1 = direction(b);
    // Signed turn from d0 to d1, positive to the right.
    const float turn = std::atan2(glm::dot(d1, rightOf(d0)), glm::dot(d1, d0));
    // Divided by the span really used, which is shorter near the ends. A right turn of 90 degrees
    // over 12 m gives 1.571 / 12 = 0.131.
    return turn / (b - a);
}

DriveLine DriveLine::smoothed(int passes) const {
    std::vector<Vec2> p = pts_;
    for (int k = 0; k < passes && p.size() > 2; ++k) {
        std::vector<Vec2> q{p.front()};
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // Each segment yields its quarter points and the ends are added back, so a pass
            // doubles the count: 3 points become 6, then 12.
            q.push_back(p[i] * 0.75f + p[i + 1] * 0.25f);
            q.push_back(p[i] * 0.25f + p[i + 1] * 0.75f);
        }
        q.push_back(p.back());
        p = std::move(q);
    }
    return DriveLine(p);
}

float pursuitSteerAngle(const Vec2& rearAxle, const Vec2& heading, const Vec2& target, float wheelbase) {
    const Vec2 to = target - rearAxle;
    const float ld = glm::length(to);
    if (ld < 1e-3f) return 0;
    const Vec2 h = glm::normalize(heading);
    const float sinAlpha = glm::dot(to / ld, rightOf(h));
    const float cosAlpha = glm::dot(to / ld, h);
    // Behind the truck: turn as hard as the side says.
    if (cosAlpha < 0) return sinAlpha >= 0 ? 1.2f : -1.2f;
    // With a 4 m wheelbase and a target 10 m off, 30 degrees to the right: atan(2 * 4 * 0.5 / 10)
    // = 0.38 rad.
    return std::atan(2.0f * wheelbase * sinAlpha / ld);
}

float lookAhead(float speedMs, float minimum, float seconds, float maximum) {
    return std::clamp(std::fabs(speedMs) * seconds, minimum, maximum);
}

float plannedSpeed(const DriveLine& line, float s, const std::vector<SpeedLimitPoint>& limits,
                   const SpeedPlanSettings& st) {
    float v = st.cruise;
    const float end = std::min(line.length(), s + st.horizon);
    for (float x = s; x <= end; x += st.sampleStep) {
        const float k = std::fabs(line.curvature(x));
        if (k < 1e-5f) continue;
        const float bend = std::sqrt(st.lateralAccel / k);
        // Speed now that still brakes down to the bend's speed. With the default settings,
        // curvature 0.016 allows 10 m/s; 20 m before it, sqrt(100 + 80) = 13.4 m/s.
        v = std::min(v, std::sqrt(bend * bend + 2.0f * st.braking * (x - s)));
    }
    for (const SpeedLimitPoint& lp : limits) {
        const float d = lp.s - s;
        // A limit passed by up to half a metre still holds, so rolling slightly over a stop does
        // not release the vehicle.
        if (d < -0.5f || d > st.horizon) continue;
        v = std::min(v, std::sqrt(lp.speed * lp.speed + 2.0f * st.braking * std::max(0.0f, d)));
    }
    return v;
}

bool goesThroughAmber(const AmberMoment& m) {
    // The speed test also keeps the division below away from zero.
    if (m.speed <= 3 || m.toStop >= brakingDistance(m.speed, m.comfortBraking)) return false;
    if (m.across / m.speed <= m.clearSeconds) return true;
    // At 15 m/s with full braking 4 and a 0.5 s delay, stopping takes 7.5 + 28.1 = 35.6 m; with
    // less than that to the line it goes on.
    return m.toLine < m.speed * m.brakeDelay + brakingDistance(m.speed, m.fullBraking);
}

}  // namespace platform
