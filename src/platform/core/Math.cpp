#include "platform/core/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace platform {

Quat eulerDegrees(float x, float y, float z) {
    const Quat qx = glm::angleAxis(glm::radians(x), kRight);
    const Quat qy = glm::angleAxis(glm::radians(y), kUp);
    const Quat qz = glm::angleAxis(glm::radians(z), kForward);
    return qy * qx * qz;
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Snap values that are within float noise of a whole turn.
    if (std::fabs(r - 360.0f) < 1e-4f || std::fabs(r) < 1e-4f) r = 0.0f;
    return r;
}

Vec3 toEulerDegrees(const Quat& qIn) {
    // For R = Ry * Rx * Rz the matrix element m[2][1] (row 1, col 2 in
    // column-major glm terms) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch at +-90; fold roll into yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

std::string toText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string toText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string toText(bool v) { return v ? "True" : "False"; }
std::string toText(int v) { return std::to_string(v); }

// Joined with += rather than a chain of temporaries, which GCC 12's
// -Wrestrict misreads in release builds.
static std::string joined(const char* open, std::initializer_list<float> values) {
    std::string s = open;
    bool first = true;
    for (float v : values) {
        if (!first) s += ", ";
        s += toText(v);
        first = false;
    }
    s += ")";
    return s;
}

std::string toText(const Vec3& v) { return joined("(", {v.x, v.y, v.z}); }

std::string toText(const Quat& q) { return joined("(", {q.x, q.y, q.z, q.w}); }

std::string toText(const Color& c) { return joined("RGBA(", {c.r, c.g, c.b, c.a}); }

}  // namespace platform
