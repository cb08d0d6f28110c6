// Raycast wheels: contact only with a radius and while enabled; drive,
// brake and steer do what a driver expects.
#include <gtest/gtest.h>

#include <numbers>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

namespace {
float yawDegrees(const Quat& q) {
    Vec3 f = q * kForward;
    return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

TEST(PhysicsWheel, ContactNeedsARadiusAndAnEnabledWheel) {
    struct Case {
        const char* what;
        float radius;
        bool enabled;
        bool grounded;
        float restHeight;  // body origin above the ground
    } cases[] = {
        // 1200 kg on four 40 kN/m springs: 7.4 cm of 30 cm travel used, so
        // the ground is 0.2 + (0.3 - 0.074) + 0.35 below the body's origin.
        {"a wheel holds the body up", 0.35f, true, true, 0.776f},
        {"radius 0: no contact, the body sits on its box", 0.0f, true, false, 0.6f},
        {"disabled: no contact either", 0.35f, false, false, 0.6f},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        addGround(w);
        Car car = addCar(w, 100, Vec3(0, 1.2f, 0), c.radius);
        for (PhysicsWheel* wh : car.wheels) wh->setEnabled(c.enabled);
        runSeconds(w, 3.0f);
        for (PhysicsWheel* wh : car.wheels) {
            EXPECT_EQ(wh->isGrounded(), c.grounded) << c.what;
            WheelHit hit;
            EXPECT_EQ(wh->groundHit(hit), c.grounded) << c.what;
            if (c.grounded) {
                EXPECT_EQ(hit.collider, 1u) << c.what;
                EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 60.0f) << c.what;
            }
        }
        EXPECT_NEAR(car.body->pose().position.y, c.restHeight, 0.02f) << c.what;
    }
}

TEST(PhysicsWheel, DrivesBrakesAndSteers) {
    PhysicsWorld w;
    addGround(w);
    Car car = addCar(w, 100, Vec3(0, 0.8f, -80));
    runSeconds(w, 1.0f);
    // Drive: 4 x 600 N m at 0.35 m is about 6.9 kN on 1200 kg: ~5.7 m/s^2.
    for (PhysicsWheel* wh : car.wheels) wh->setMotorTorque(600);
    runSeconds(w, 2.0f);
    Vec3 v = car.body->velocity();
    EXPECT_NEAR(v.z, 2.0f * 600 * 4 / 0.35f / 1200, 1.5f);
    EXPECT_NEAR(v.x, 0.0f, 0.05f) << "straight wheels run straight";
    float expectedRpm = v.z / 0.35f * 60 / (2 * std::numbers::pi_v<float>);
    EXPECT_NEAR(car.wheels[0]->rpm(), expectedRpm, expectedRpm * 0.05f);

    // Steer right: positive angles turn +z towards +x.
    for (int i = 0; i < 2; ++i) car.wheels[i]->setSteerAngle(20);
    runSeconds(w, 1.0f);
    EXPECT_GT(yawDegrees(car.body->pose().rotation), 10.0f);
    for (int i = 0; i < 2; ++i) car.wheels[i]->setSteerAngle(0);

    // Brake: 4 x 3000 N m stops it well within a few seconds and holds it.
    for (PhysicsWheel* wh : car.wheels) {
        wh->setMotorTorque(0);
        wh->setBrakeTorque(3000);
    }
    runSeconds(w, 3.0f);
    EXPECT_LT(glm::length(car.body->velocity()), 0.05f);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0.0f, 1.0f);

    // Lifted clear of the ground, a driven wheel spins up in the air.
    car.body->setPose({Vec3(0, 50, 0), Quat(1, 0, 0, 0)});
    car.body->setUseGravity(false);
    car.body->setVelocity(Vec3(0.0f));
    car.wheels[2]->setBrakeTorque(0);
    car.wheels[2]->setMotorTorque(50);
    w.step();
    EXPECT_FALSE(car.wheels[2]->isGrounded());
    float before = car.wheels[2]->rpm();
    runSeconds(w, 0.5f);
    EXPECT_GT(car.wheels[2]->rpm(), before);
}

TEST(PhysicsWheel, IgnoresNonFiniteInputsAndClampsSteering) {
    PhysicsWorld w;
    addGround(w);
    Car car = addCar(w, 100, Vec3(0, 0.8f, 0));
    PhysicsWheel* wh = car.wheels[0];
    wh->setMotorTorque(100);
    wh->setMotorTorque(std::nanf(""));
    wh->setSteerAngle(INFINITY);
    wh->setBrakeTorque(-50);
    EXPECT_EQ(wh->motorTorque(), 100.0f);
    EXPECT_EQ(wh->steerAngle(), 0.0f);
    EXPECT_EQ(wh->brakeTorque(), 0.0f);
    wh->setSteerAngle(400);
    EXPECT_EQ(wh->steerAngle(), 80.0f);
    runSeconds(w, 1.0f);
    EXPECT_TRUE(std::isfinite(car.body->pose().position.x));
}
