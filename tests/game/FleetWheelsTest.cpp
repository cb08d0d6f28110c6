// Every truck of the fleet stands on its wheels and drives on its own (no
// play scene): under throttle it moves forward, its wheel models roll by
// the distance driven over the tyre's radius, and the front models turn
// with the steering while the rear ones stay straight.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "platform/vehicle/VehicleWheel.h"

namespace {

using namespace platform;

// Each truck prefab is driven over a flat box of ground in a bare engine, and what its wheel
// models show is compared with what the physics did. The ground has to exist before the truck is
// placed; the test then lets it settle, starts the engine, waits out the start delay, drives
// straight and steers last. turnOf() splits a model's rotation into yaw and spin, so that rolling
// and steering can be judged apart.
struct Turn {
    float yaw;   // degrees about the truck's up axis
    float spin;  // radians about the axle
};

// The rotation is taken relative to the truck, as spin first and yaw on top. Spin leaves the axle
// where it is, so the axle's direction gives the yaw alone, and undoing that yaw leaves the spin.
// The spin comes back within half a turn either way.
Turn turnOf(const GameObject& model, const GameObject& truck) {
    const Quat rel = glm::inverse(truck.transform().rotation()) * model.transform().rotation();
    const Vec3 axle = rel * Vec3(1, 0, 0);
    const float yaw = std::atan2(-axle.z, axle.x);
    const Vec3 f = (glm::inverse(glm::angleAxis(yaw, Vec3(0, 1, 0))) * rel) * Vec3(0, 0, 1);
    return {glm::degrees(yaw), std::atan2(-f.y, f.z)};
}

class FleetWheels : public ::testing::TestWithParam<int> {
protected:
    Engine engine;
    void SetUp() override {
        VehicleHooks::get().clear();
        PhysicsLayers::resetAll();
        GameObject* ground = engine.createObject("Ground");
        ground->setLayer(15);
        ground->transform().setPosition(Vec3(0, -1, 0));
        // Two units high and centred at -1, the box has its top at height 0. It reaches from -1000
        // to 1000 along z, which leaves a truck starting at -600 plenty of road.
        ground->AddComponent<BoxCollider>()->size = Vec3(400, 2, 2000);
    }
    void TearDown() override { VehicleHooks::get().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_P(FleetWheels, DrivesForwardAndItsWheelModelsRollAndSteer) {
    const std::string name = "Truck" + std::to_string(GetParam());
    GameObject* t = Resources::prefab("Prefabs/" + name);
    ASSERT_NE(t, nullptr);
    GameObject* truck = engine.Instantiate(*t, Vec3(0, 0.4f, -600), Quat(1, 0, 0, 0));
    auto* vc = truck->GetComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    frames(30);
    vc->StartEngine();
    frames(int((vc->engineStartDelay + 0.2f) * 60));
    ASSERT_TRUE(vc->engineRunning);

    GameObject* front = truck->findChild("WheelModels/FL");
    GameObject* rear = truck->findChild("WheelModels/RR");
    ASSERT_TRUE(front && rear);
    const WheelCollider* frontWheel = truck->findChild("Wheels/FL")->GetComponent<WheelCollider>();
    ASSERT_NE(frontWheel, nullptr);

    vc->gasInput = 1;
    // Three seconds to gather speed before the measured second begins.
    frames(180);
    const Vec3 from = truck->transform().position();
    float rolled = 0, last = turnOf(*front, *truck).spin;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float now = turnOf(*front, *truck).spin;
        // The spin jumps where it wraps: from 3.1 to -3.1 the plain difference is -6.2, but the
        // remainder gives the true step of about 0.08. This holds while a wheel turns less than
        // half a turn per frame.
        rolled += std::remainder(now - last, glm::two_pi<float>());
        last = now;
    }
    const Vec3 moved = truck->transform().position() - from;
    EXPECT_GT(moved.z, 5.0f) << "it drives forward under throttle";
    EXPECT_GT(truck->transform().up().y, 0.95f) << "upright";
    // Ten units on a radius of 0.5 should roll 20 radians, give or take 4. The direction of the
    // spin is not checked.
    EXPECT_NEAR(std::fabs(rolled), glm::length(moved) / frontWheel->radius, 0.2f * glm::length(moved) / frontWheel->radius);

    vc->steerInput = 1;
    frames(20);
    const float steer = frontWheel->steerAngle();
    // A real steering angle is required first, or a front model that never turned could match it.
    EXPECT_GT(std::fabs(steer), 3.0f);
    EXPECT_NEAR(turnOf(*front, *truck).yaw, steer, 1.0f);
    EXPECT_NEAR(turnOf(*rear, *truck).yaw, 0.0f, 0.5f);
}

// The end of the range is excluded, so this runs Truck0 to Truck7.
INSTANTIATE_TEST_SUITE_P(EveryTruck, FleetWheels, ::testing::Range(0, 8));

}  // namespace
