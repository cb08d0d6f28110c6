#pragma once
// Camera projection in the game's frame (+x right, +y up, +z forward). The
// view matrix mirrors z once into OpenGL's frame (looking down -z); nothing
// else in the engine sees that flip.
#include <array>

#include "platform/render/RenderTypes.h"

namespace platform {

struct CameraLens {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
};

Mat4 viewMatrix(const CameraLens& lens);
Mat4 projectionMatrix(const CameraLens& lens, float aspect);

// x and y in 0..1 across the camera's view (x right, y up); z is the
// distance in front of the camera along its forward axis, in world units
// (negative behind it).
Vec3 worldToViewport(const CameraLens& lens, float aspect, const Vec3& world);
// The same, in pixels of the screen or target, for a camera drawing into
// `viewportPixels`.
Vec3 worldToScreen(const CameraLens& lens, const Rect& viewportPixels, const Vec3& world);

// The six planes of a view-projection (inward normals); a sphere is outside
// when it lies fully behind one.
struct Frustum {
    std::array<Vec4, 6> planes;
    static Frustum fromMatrix(const Mat4& viewProjection);
    bool intersectsSphere(const Vec3& centre, float radius) const;
};

}  // namespace platform
