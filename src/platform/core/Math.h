#pragma once
// Vector maths for the whole engine and the game, on glm.
//
// World frame: +x right, +y up, +z forward. Rotations follow the usual game
// convention for that frame: Euler angles in degrees, applied about z, then
// x, then y (so yaw is the last, outermost rotation), reported in 0..360.
// A positive yaw turns +z towards +x. The renderer converts to OpenGL's
// frame when it builds the view matrix; nothing else needs to care.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    Vec4 vec() const { return {r, g, b, a}; }
};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat eulerDegrees(float x, float y, float z);
inline Quat eulerDegrees(const Vec3& e) { return eulerDegrees(e.x, e.y, e.z); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 toEulerDegrees(const Quat& q);

// The ground-plane part (x, z) of a point or a direction: what a driver's
// distances and headings are measured in.
inline Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);

// Text forms used in logs and queries: shortest round-trip decimal for
// floats ("65", "67.741936"), True/False for booleans.
std::string toText(float v);
std::string toText(double v);
std::string toText(bool v);
std::string toText(int v);
std::string toText(const Vec3& v);
std::string toText(const Quat& q);
std::string toText(const Color& c);

}  // namespace platform
