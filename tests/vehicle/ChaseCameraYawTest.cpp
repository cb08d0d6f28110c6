// The chase view turns after the truck with a short, smooth lag: the road
// reads steady while the nose is seen turning, and a trailer tugging the
// tractor to and fro does not shake the view. (It used to swing with the
// tractor within a sixth of a second, so from the view a player misread the
// rig's heading against the road.)
#include "TruckScene.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleCameraConfig.h"

using namespace vehicle_test;

namespace {

struct ChaseYaw : TruckScene {
    GameObject* rig = nullptr;
    VehicleCamera* cam = nullptr;

    void SetUp() override {
        TruckScene::SetUp();
        spawnTruck();
        rb->setKinematic(true);  // the heading is what each case sets
        rig = engine.createObject("VehicleCamera");
        engine.createObject("Camera", rig);
        cam = rig->AddComponent<VehicleCamera>();
        seconds(1);
    }
    // The heading of the view: where the camera looks, on the ground.
    float viewYaw() const {
        const Vec3 f = rig->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The truck turned to heading(t) (degrees) each frame for `secs`; the
    // view's heading after each frame.
    std::vector<float> drive(const std::function<float(float)>& heading, float secs) {
        std::vector<float> seen;
        const Vec3 at = truck->transform().position();
        for (int f = 0; f < int(secs * 60 + 0.5f); ++f) {
            const float t = float(f + 1) / 60.0f;
            truck->transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(heading(t)), kUp));
            frames(1);
            seen.push_back(viewYaw());
        }
        return seen;
    }
};

}  // namespace

TEST_F(ChaseYaw, TurnsAfterTheTruckSmoothlyWithoutOvershootOrShake) {
    ASSERT_NEAR(viewYaw(), 0.0f, 0.5f) << "behind the truck to begin with";

    // Turned 20 degrees at once: the view eases round, not within a sixth
    // of a second, settles within two seconds and never swings past.
    std::vector<float> step = drive([](float) { return 20.0f; }, 2.5f);
    EXPECT_LT(step[8], 20.0f / 3) << "0.15 s after the turn";
    EXPECT_NEAR(step[120], 20.0f, 1.0f) << "2 s after";
    float most = 0;
    for (float y : step) most = std::max(most, y);
    EXPECT_LT(most, 20.5f) << "no overshoot";

    // A steady turn at 20 degrees a second (a held key at town speed): the
    // view trails it by a few tenths of a second, so the nose is seen
    // turning, yet keeps up.
    std::vector<float> turn = drive([](float t) { return 20.0f + 20.0f * t; }, 4.0f);
    const float lag = std::remainder(20.0f + 20.0f * 4.0f - turn.back(), 360.0f);
    EXPECT_GT(lag, 20.0f * 0.3f) << "the nose is seen turning";
    EXPECT_LT(lag, 20.0f * 0.8f) << "the view keeps up";

    // The tractor tugged 3 degrees either way twice a second (a trailer
    // swinging behind it): the view hardly moves.
    drive([](float) { return 100.0f; }, 3.0f);
    std::vector<float> wobble = drive([](float t) { return 100.0f + 3.0f * std::sin(2.0f * 3.14159265f * 2.0f * t); }, 3.0f);
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 60; i < wobble.size(); ++i) {
        lo = std::min(lo, wobble[i]);
        hi = std::max(hi, wobble[i]);
    }
    EXPECT_LT(hi - lo, 0.15f * 6.0f) << "a sixth of the tractor's swing at most";
    EXPECT_NEAR(0.5f * (hi + lo), 100.0f, 0.5f) << "centred on the heading";
}

TEST_F(ChaseYaw, BackInTheChaseViewItStandsBehindTheTruckAtOnce) {
    // The truck turned round while another view was on: the chase view comes
    // back behind it, not swinging round from where it was left.
    cam->cameraMode = VehicleCamera::CameraMode::TOP;
    drive([](float) { return 150.0f; }, 1.0f);
    cam->CycleCameraMode();
    ASSERT_EQ(cam->cameraMode, VehicleCamera::CameraMode::TPS);
    frames(1);
    EXPECT_NEAR(viewYaw(), 150.0f, 0.5f);
}
