// A town kerb (a 15 cm step up to the footway) is something a truck can
// mount at walking pace: its front wheels climb it first, then the rear
// ones, the body ends up higher by about the kerb's height, and the truck
// keeps going instead of stopping against the edge. Real fleet trucks, on
// a flat box with a raised slab beyond the kerb line (as the levels' kerb
// pieces: a box collider on the drivable layer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"

namespace {

using namespace platform;

constexpr float kKerb = 0.15f;   // the levels' kerb height
constexpr float kKerbZ = 0.0f;   // the kerb's edge runs along x here
constexpr int kDrivable = 15;    // the ground layer the wheels stand on

struct Approach {
    int truck;
    float angleDeg;  // 0: square to the kerb; else turned across it, as when pulling in
    float kmh;
};

class Kerb : public ::testing::TestWithParam<Approach> {
protected:
    Engine engine;
    void SetUp() override {
        VehicleHooks::get().clear();
        PhysicsLayers::resetAll();
        slab("Road", Vec3(0, -1, -100), Vec3(200, 2, 200));
        // The kerb and what lies behind it: a 30 m deep slab, so every
        // wheel ends up on top and the body's rise can be read off.
        slab("KerbAndFootway", Vec3(0, kKerb / 2 - 0.05f, kKerbZ + 15), Vec3(200, kKerb + 0.1f, 30));
    }
    void TearDown() override { VehicleHooks::get().clear(); }
    void slab(const char* name, Vec3 centre, Vec3 size) {
        GameObject* g = engine.createObject(name);
        g->setLayer(kDrivable);
        g->transform().setPosition(centre);
        g->AddComponent<BoxCollider>()->size = size;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

float groundUnder(const GameObject& truck, const char* wheel) {
    const GameObject* w = truck.findChild(std::string("Wheels/") + wheel);
    const WheelCollider* wc = w ? w->GetComponent<WheelCollider>() : nullptr;
    WheelHit hit;
    return wc && wc->GetGroundHit(hit) ? hit.point.y : -1.0f;
}

TEST_P(Kerb, TheFrontWheelsClimbFirstAndTheBodyRisesByTheKerbsHeight) {
    const Approach a = GetParam();
    GameObject* t = Resources::prefab("Prefabs/Truck" + std::to_string(a.truck));
    ASSERT_NE(t, nullptr);
    // Far enough back that the truck is rolling steadily before the kerb.
    const Quat heading = eulerDegrees(0, a.angleDeg, 0);
    GameObject* truck = engine.Instantiate(*t, Vec3(0, 0.4f, kKerbZ) - heading * Vec3(0, 0, 16), heading);
    auto* vc = truck->GetComponent<VehicleController>();
    auto* rb = truck->GetComponent<Rigidbody>();
    ASSERT_TRUE(vc && rb);
    frames(30);
    vc->StartEngine();
    frames(int((vc->engineStartDelay + 0.2f) * 60));
    ASSERT_TRUE(vc->engineRunning);

    // A foot that holds the speed, as a driver creeping up to the kerb.
    auto drive = [&] {
        const float kmh = glm::length(rb->velocity()) * 3.6f;
        vc->gasInput = std::clamp((a.kmh - kmh) * 0.3f, 0.0f, 1.0f);
        vc->brakeInput = kmh > a.kmh + 2 ? 0.3f : 0.0f;
        frames(1);
    };
    for (int i = 0; i < 60 * 30 && groundUnder(*truck, "FL") < kKerb / 2 && groundUnder(*truck, "FR") < kKerb / 2 &&
                    truck->transform().position().z < kKerbZ + 2;
         ++i)
        drive();
    const float before = truck->transform().position().y;  // still all on the road, the front about to climb
    ASSERT_LT(before, 0.4f + kKerb / 2) << "the truck stands on the road before the kerb";
    ASSERT_GT(std::max(groundUnder(*truck, "FL"), groundUnder(*truck, "FR")), kKerb - 0.02f)
        << "a front wheel reached the kerb's top";
    EXPECT_LT(std::min(groundUnder(*truck, "RL"), groundUnder(*truck, "RR")), 0.02f)
        << "the front wheels climb first: the rear ones are still on the road";

    // On until the last axle is well over the edge.
    float slowest = 1e9f;
    for (int i = 0; i < 60 * 12 && truck->transform().position().z < kKerbZ + 14; ++i) {
        drive();
        slowest = std::min(slowest, glm::length(rb->velocity()) * 3.6f);
    }
    for (const char* w : {"FL", "FR", "ML", "MR", "RL", "RR"})
        EXPECT_NEAR(groundUnder(*truck, w), kKerb, 0.02f) << w << " stands on top of the kerb";
    frames(60);  // let the springs settle
    EXPECT_NEAR(truck->transform().position().y - before, kKerb, 0.04f) << "the body rose by the kerb's height";
    EXPECT_GT(slowest, 1.5f) << "the kerb is mounted, not a wall the truck stops against";
    EXPECT_GT(truck->transform().up().y, 0.99f) << "level again once on top";
}

INSTANTIATE_TEST_SUITE_P(Approaches, Kerb,
                         ::testing::Values(Approach{0, 0.0f, 6.0f},     // the lightest cab-over, square on
                                           Approach{5, 0.0f, 6.0f},     // the heaviest, longest truck
                                           Approach{3, 25.0f, 8.0f},    // a long nose turning across it
                                           Approach{7, -25.0f, 10.0f}));

}  // namespace
