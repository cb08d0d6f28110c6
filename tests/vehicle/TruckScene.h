/*
 * Builds a long flat track in a new engine for every test and gives the tests helpers to spawn a
 * truck, start it and step time at a fixed 60 frames a second. spawnTruck must come first, because
 * startEngine and kmh use the vc and rb pointers it fills in. The vehicle hooks are global and
 * tests let them capture local variables, so they are cleared before each test and again in
 * TearDown, ahead of the engine's destruction.
 */
#pragma once
// A flat test track with the test truck (and optionally its trailer) from
// data/prefabs, in a fresh engine.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"

namespace vehicle_test {

using namespace platform;

struct TruckScene : ::testing::Test {
    Engine engine;
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
    Rigidbody* rb = nullptr;

    void SetUp() override {
        VehicleHooks::get().clear();
        PhysicsLayers::resetAll();
        GameObject* ground = engine.createObject("Ground");
        // The box is 2 high and centred at y = -1, which puts the road surface at y = 0. Its 6000
        // length runs from z = -3000 to 3000, so the default spawn at -2800 has 5800 ahead of it.
        ground->transform().setPosition(Vec3(0, -1, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(200, 2, 6000);
    }
    void TearDown() override { VehicleHooks::get().clear(); }

    GameObject* spawn(const char* prefab, Vec3 at) {
        GameObject* t = Resources::prefab(prefab);
        // A fatal gtest assertion can only stand in a function returning void, so a missing prefab
        // is recorded as a failure and null goes back for the caller to check.
        if (!t) {
            ADD_FAILURE() << "no prefab " << prefab;
            return nullptr;
        }
        return engine.Instantiate(*t, at, Quat(1, 0, 0, 0));
    }
    void spawnTruck(Vec3 at = Vec3(0, 0.4f, -2800)) {
        truck = spawn("Prefabs/TestTruck", at);
        ASSERT_NE(truck, nullptr);
        vc = truck->GetComponent<VehicleController>();
        rb = truck->GetComponent<Rigidbody>();
        ASSERT_NE(vc, nullptr);
        frames(30);  // settle on the springs
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.33 s is 19.8 frames and runs 20.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    void startEngine() {
        vc->StartEngine();
        seconds(vc->engineStartDelay + 0.1f);
        ASSERT_TRUE(vc->engineRunning);
    }
    float kmh() const { return glm::length(rb->velocity()) * 3.6f; }
};

}  // namespace vehicle_test
