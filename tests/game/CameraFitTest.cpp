// A camera framed for a wide screen keeps its subject in view on a narrow
// one: its field of view widens just enough to show the same breadth
// across, and a wide screen keeps the scene's own.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneLoader.h"
#include "ui/CameraFit.h"

namespace gametest {
namespace {

using namespace platform;
using game::CameraFit;

// Half the width seen at a given distance is half the height times the aspect, so the tangents of
// the half angles scale by it, not the angles themselves. 45 degrees upright at 16:9 gives about
// 72.7 across.
float horizontalFov(float vertical, float aspect) {
    constexpr float kDeg = 3.14159265f / 180.0f;
    return 2 * std::atan(std::tan(vertical * kDeg / 2) * aspect) / kDeg;
}

TEST(CameraFitTest, TheViewWidensOnlyWhereItWouldShowLessThanTheLeastBreadth) {
    struct Case {
        const char* screen;
        float aspect;
        bool widened;
    };
    // With 45 degrees upright and 60 wanted across, 16:9 already shows about 72.7 and stays. 4:3
    // shows only about 57.8 and must widen; the change falls at an aspect near 1.39.
    const Case cases[] = {
        {"1920x1080", 16.0f / 9, false}, {"2560x1440", 16.0f / 9, false}, {"1024x768", 4.0f / 3, true},
        {"720x1280", 9.0f / 16, true},   {"a sliver 160x1200", 160.0f / 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const float v = CameraFit::verticalFov(45, 60, c.aspect);
        if (!c.widened) {
            EXPECT_FLOAT_EQ(v, 45) << "a wide screen keeps the scene's framing";
        } else {
            EXPECT_GT(v, 45);
            // At the limit of 150 the wanted breadth is no longer reached, so it is checked only
            // below it. The sliver would need about 154 degrees and is held at 150, while 720x1280
            // needs about 91.5.
            if (v < 150) {
                EXPECT_NEAR(horizontalFov(v, c.aspect), 60, 0.01) << "just the least breadth across";
            }
        }
        EXPECT_LE(v, 150) << "never a fisheye";
    }
    EXPECT_FLOAT_EQ(CameraFit::verticalFov(45, 60, 0), 45) << "no screen yet: the scene's own";
    // NaN compares false with every number, so a plain test for an aspect of zero or less would
    // let it through; it needs its own case.
    EXPECT_FLOAT_EQ(CameraFit::verticalFov(45, 60, std::nanf("")), 45);
}

TEST(CameraFitTest, TheCameraFollowsTheScreenAndComesBackToItsOwnView) {
    Engine engine;
    LoadedTrees t = SceneLoader::loadText(
        R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 45},
                                                       {"type": "CameraFit", "minHorizontalFov": 60}]}]})",
        "fit.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    engine.adoptLive(std::move(t.roots));
    Camera& cam = *engine.findByPath("/Cam")->GetComponent<Camera>();
    // The new size takes effect on the camera during a frame, so each change is followed by one.
    const auto screen = [&](int w, int h) {
        RenderSystem::get().renderer().setScreenSize(w, h);
        engine.frame(1.0f / 60);
    };
    // Narrow comes first: the wide screen can then give 45 only if the component remembered the
    // scene's value and did not build on the widened one.
    screen(720, 1280);
    EXPECT_NEAR(horizontalFov(cam.fieldOfView, 720.0f / 1280), 60, 0.01) << "a phone held upright sees the truck whole";
    screen(1920, 1080);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 45) << "turned wide again, the scene's own framing";
}

// A page whose free room is a side strip when wide and a band across the
// top when tall: the camera stands at its portrait pose on a tall screen
// and back at the scene's own on a wide one, each time the shape changes.
TEST(CameraFitTest, APortraitPoseIsTakenOnATallScreenAndLeftOnAWideOne) {
    Engine engine;
    LoadedTrees t = SceneLoader::loadText(
        R"({"objects": [{"name": "Cam", "position": [1, 2, 3], "rotation": [-5, 120, 0], "components": [
              {"type": "Camera", "fieldOfView": 45},
              {"type": "CameraFit", "minHorizontalFov": 60, "portraitPose": true,
               "portraitPosition": [-4, 5, 6], "portraitRotation": [30, 90, 0]}]},
            {"name": "Still", "position": [1, 2, 3], "components": [
              {"type": "Camera", "fieldOfView": 45, "enabled": false}, {"type": "CameraFit"}]}]})",
        "fit.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    engine.adoptLive(std::move(t.roots));
    Transform& cam = engine.findByPath("/Cam")->transform();
    Transform& still = engine.findByPath("/Still")->transform();
    const auto screen = [&](int w, int h) {
        RenderSystem::get().renderer().setScreenSize(w, h);
        engine.frame(1.0f / 60);
    };
    const auto angleTo = [](const Quat& a, const Vec3& euler) {
        const Quat b = eulerDegrees(euler);
        // A quaternion and its negative are the same rotation, hence the absolute value. Rounding
        // can push the dot product slightly above 1, where acos gives NaN, hence the minimum.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    };
    // The second round shows that the scene's own pose survives a stay in the portrait pose and
    // can be returned to again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        screen(720, 1280);
        EXPECT_LT(glm::distance(cam.position(), Vec3(-4, 5, 6)), 1e-4f);
        EXPECT_LT(angleTo(cam.rotation(), {30, 90, 0}), 0.1f);
        EXPECT_LT(glm::distance(still.position(), Vec3(1, 2, 3)), 1e-4f) << "no portrait pose: the camera stays";
        // 4:3 counts as wide for the pose, even though the field of view is still widened at this
        // shape.
        screen(1024, 768);
        EXPECT_LT(glm::distance(cam.position(), Vec3(1, 2, 3)), 1e-4f) << "wide again: the scene's own pose";
        EXPECT_LT(angleTo(cam.rotation(), {-5, 120, 0}), 0.1f);
    }
}

TEST(CameraFitTest, ALeastBreadthOutOfRangeIsALoadFault) {
    // Two values too low and two too high. 170 is refused although it is below 180, so the upper
    // limit is stricter than geometry alone demands.
    for (const char* fov : {"0", "-10", "170", "400"}) {
        SCOPED_TRACE(fov);
        LoadedTrees t = SceneLoader::loadText(std::string(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"},
            {"type": "CameraFit", "minHorizontalFov": )") + fov + "}]}]}",
                                              "fit.json");
        ASSERT_FALSE(t.ok());
        // The fault must name the component and the field, so that whoever edits the scene can
        // find the value.
        EXPECT_NE(t.errors.front().find("CameraFit.minHorizontalFov"), std::string::npos) << t.errors.front();
    }
}

}  // namespace
}  // namespace gametest
