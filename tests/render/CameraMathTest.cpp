// World-to-viewport conversion and culling.
#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

TEST(WorldToViewport, MapsPointsAcrossTheView) {
    // This is about 0.577, so at a distance of 10 the top edge of the view is 5.77 above its
    // centre. Multiplying by the aspect gives the half-width: 11.55 for an aspect of 2.
    const float half = std::tan(glm::radians(30.0f));  // half-height of the view at distance 1 for fov 60
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 euler;
        float aspect;
        Vec3 world;
        // x and y run from 0 at the left and bottom to 1 at the right and top, and z is the
        // distance ahead. For the point a quarter to the left, -5 * half is half of the
        // half-width, so x = 0.5 - 0.25 = 0.25.
        Vec3 expect;
    } cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, 1, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"on the top edge", {0, 0, 0}, {0, 0, 0}, 1, {0, 10 * half, 10}, {0.5f, 1, 10}},
        {"on the right edge of a wide view", {0, 0, 0}, {0, 0, 0}, 2, {20 * half, 0, 10}, {1, 0.5f, 10}},
        {"a quarter to the left", {0, 0, 0}, {0, 0, 0}, 1, {-5 * half, 0, 10}, {0.25f, 0.5f, 10}},
        {"camera moved", {5, 2, -3}, {0, 0, 0}, 1, {5, 2, 7}, {0.5f, 0.5f, 10}},
        {"camera turned 90 degrees right: +x is ahead", {0, 0, 0}, {0, 90, 0}, 1, {4, 0, 0}, {0.5f, 0.5f, 4}},
        {"camera looking down: -z is at the bottom", {0, 10, 0}, {90, 0, 0}, 1, {0, 0, -10 * half}, {0.5f, 0, 10}},
        {"behind the camera has negative depth", {0, 0, 0}, {0, 0, 0}, 1, {0, 0, -3}, {0.5f, 0.5f, -3}},
    };
    for (const Case& c : cases) {
        CameraLens lens;
        lens.position = c.position;
        lens.rotation = eulerDegrees(c.euler);
        lens.fieldOfView = 60;
        const Vec3 v = worldToViewport(lens, c.aspect, c.world);
        EXPECT_NEAR(v.x, c.expect.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expect.y, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.expect.z, 1e-4f) << c.what;
    }
}

TEST(WorldToViewport, UsesTheCameraViewportAndTargetForAspectAndPixels) {
    Renderer r;
    r.setScreenSize(1600, 900);
    RenderCamera cam;
    cam.viewport = {0.5f, 0, 0.5f, 0.5f};  // a 800x450 corner
    const RenderId id = r.world().addCamera(cam);
    // The camera's field of view is left at its default, so the edge checks below hold only while
    // that default is 60 degrees.
    const float half = std::tan(glm::radians(30.0f));
    // The right edge at the viewport's own aspect (16:9).
    const Vec3 edge{10 * half * 16.0f / 9.0f, 0, 10};
    EXPECT_NEAR(r.worldToViewportPoint(id, edge).x, 1.0f, 1e-4f);
    const Vec3 s = r.worldToScreenPoint(id, {0, 0, 10});
    // The view's centre is offset by the viewport's corner: 800 + 0.5 * 800 = 1200 across, and 0 +
    // 0.5 * 450 = 225 up.
    EXPECT_NEAR(s.x, 1200, 1e-2f);
    EXPECT_NEAR(s.y, 225, 1e-2f);

    // A camera drawing into a square texture takes the texture's aspect.
    r.world().camera(id)->target = std::make_shared<RenderTexture>(256, 256);
    // The viewport goes back to the full target so that the aspect is 1, and the right edge at
    // distance 10 moves in to 10 * half.
    r.world().camera(id)->viewport = {0, 0, 1, 1};
    EXPECT_NEAR(r.worldToViewportPoint(id, {10 * half, 0, 10}).x, 1.0f, 1e-4f);
    EXPECT_EQ(r.worldToViewportPoint(RenderId{99, 1}, {1, 2, 3}), Vec3(0));  // unknown camera
}

TEST(Frustum, KeepsSpheresTouchingTheViewAndDropsOthers) {
    CameraLens lens;
    lens.farClip = 100;
    // Multiplying projection by view gives planes in world space, so the spheres below are tested
    // at their world positions, with the lens at its default pose looking along +z.
    const Frustum f = Frustum::fromMatrix(projectionMatrix(lens, 1) * viewMatrix(lens));
    EXPECT_TRUE(f.intersectsSphere({0, 0, 10}, 0.1f));
    EXPECT_FALSE(f.intersectsSphere({0, 0, -10}, 1));     // behind
    // The sphere reaches z = -10 + 10.5 = 0.5, so it counts as visible only while the near plane
    // is closer than that.
    EXPECT_TRUE(f.intersectsSphere({0, 0, -10}, 10.5f));  // large enough to reach in front
    // Its nearest point is at 150 - 10 = 140, still beyond the far clip of 100.
    EXPECT_FALSE(f.intersectsSphere({0, 0, 150}, 10));    // past the far plane
    EXPECT_FALSE(f.intersectsSphere({50, 0, 10}, 1));     // far off to the side
}

}  // namespace
}  // namespace platform
