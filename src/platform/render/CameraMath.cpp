/*
 * Builds view and projection matrices from a lens, maps world points to viewport and pixel
 * positions with them, and tests spheres against the planes of a combined matrix.
 */
#include "platform/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

Mat4 viewMatrix(const CameraLens& lens) {
    const Mat4 world = glm::translate(Mat4(1), lens.position) * glm::mat4_cast(lens.rotation);
    // The inverse pose leaves +z forward, and the scale then negates z: a point 5 units ahead goes
    // from z = 5 to z = -5.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 projectionMatrix(const CameraLens& lens, float aspect) {
    // Written as a negated test so that NaN is caught as well as zero and negative values.
    if (!(aspect > 0)) aspect = 1;
    const float n = std::max(lens.nearClip, 1e-4f);
    // Keeps far beyond near, as the projection divides by their difference. Near 0.3 with far 0.1
    // gives a far of 0.3003.
    const float f = std::max(lens.farClip, n * 1.001f);
    if (lens.orthographic) {
        const float h = lens.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    const float fov = glm::clamp(lens.fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, n, f);
}

Vec3 worldToViewport(const CameraLens& lens, float aspect, const Vec3& world) {
    const Vec4 clip = projectionMatrix(lens, aspect) * viewMatrix(lens) * Vec4(world, 1);
    const float depth = glm::dot(world - lens.position, lens.rotation * kForward);
    // In perspective, w is the distance along the forward axis, so a point level with the camera
    // would divide by zero; it reports the centre instead. Behind the camera w is negative and x
    // and y come out mirrored, so check the sign of z first.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 worldToScreen(const CameraLens& lens, const Rect& px, const Vec3& world) {
    const float aspect = px.h > 0 ? px.w / px.h : 1.0f;
    const Vec3 v = worldToViewport(lens, aspect, world);
    return {px.x + v.x * px.w, px.y + v.y * px.h, v.z};
}

Frustum Frustum::fromMatrix(const Mat4& m) {
    // Gribb and Hartmann: rows of the matrix combined; glm is column-major.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum f;
    // A point is inside when -w <= x <= w, and likewise for y and z, so each plane is the w row
    // plus or minus another row.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : f.planes) {
        // Unit normals make the plane value a distance in world units, which intersectsSphere()
        // compares with the radius.
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::intersectsSphere(const Vec3& c, float r) const {
    for (const Vec4& p : planes) {
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    }
    return true;
}

}  // namespace platform
