// The test truck's driving model: top speed, braking, and runs that repeat
// bit for bit.
#include <cstring>

#include "TruckScene.h"

using namespace vehicle_test;

TEST_F(TruckScene, FullAcceleratorReachesTopSpeedAndNeverPassesIt) {
    struct Case {
        float maxspeed;
        float seconds;
        float reachAtLeast;
    } cases[] = {
        {100.0f, 45.0f, 98.0f},
        {60.0f, 25.0f, 58.0f},
        {0.0f, 5.0f, 0.0f},  // top speed 0: it never gains speed
    };
    // The rows share one scene, so each row destroys the previous truck and spawns another. Fuel,
    // speed and position therefore start afresh, and the fuel check at the end of a row measures
    // that row alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxspeed);
        if (truck) engine.Destroy(truck);
        spawnTruck();
        vc->maxspeed = c.maxspeed;
        startEngine();
        vc->gasInput = 1;
        float highest = 0;
        // Speed is sampled after every frame, 2700 times in the 45 s row, so a brief overshoot
        // counts against the limit even if the truck has slowed again by the end.
        for (int i = 0; i < int(c.seconds * 60); ++i) {
            frames(1);
            highest = std::max(highest, kmh());
        }
        EXPECT_GE(highest, c.reachAtLeast);
        // The margin is 2 km/h for a moving truck, so a limit of 100 allows 102. With a limit of 0
        // only 0.5 km/h is left for movement on the springs.
        EXPECT_LE(highest, c.maxspeed + (c.maxspeed > 0 ? 2.0f : 0.5f));
        EXPECT_LT(vc->fuelTank, vc->fuelTankCapacity) << "the engine burnt fuel";
    }
}

TEST_F(TruckScene, FullBrakeFrom60StopsWithin40Metres) {
    spawnTruck();
    vc->maxspeed = 61;
    startEngine();
    vc->gasInput = 1;
    // The limit of 61 leaves 1 km/h in hand to get to 60. The loop gives up after 2400 frames, 40
    // s, and the assertion after it keeps a truck that is too slow from passing the braking
    // checks.
    for (int i = 0; i < 60 * 40 && kmh() < 60; ++i) frames(1);
    ASSERT_GE(kmh(), 60.0f);
    vc->gasInput = 0;
    vc->brakeInput = 1;
    const Vec3 from = truck->transform().position();
    int frame = 0;
    for (; frame < 60 * 10 && kmh() > 0.3f; ++frame) frames(1);
    EXPECT_LT(kmh(), 0.3f);
    EXPECT_LT(glm::distance(from, truck->transform().position()), 40.0f);
    EXPECT_GT(frame, 60) << "a loaded truck takes more than a second to stop from 60";
}

TEST_F(TruckScene, SameInputsGiveBitIdenticalRuns) {
    auto drive = [](std::vector<Vec3>& trace) {
        // Each run builds its own engine and track apart from the fixture's. The hooks are shared
        // by the whole process, so they are cleared here as well.
        Engine e;
        VehicleHooks::get().clear();
        GameObject* ground = e.createObject("Ground");
        ground->transform().setPosition(Vec3(0, -1, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(400, 2, 4000);
        GameObject* t = e.Instantiate(*Resources::prefab("Prefabs/TestTruck"), Vec3(0, 0.4f, -1500), Quat(1, 0, 0, 0));
        auto* v = t->GetComponent<VehicleController>();
        v->StartEngine();
        for (int f = 0; f < 60 * 30; ++f) {
            // A scripted drive: accelerate, weave, brake, go again.
            float s = f / 60.0f;
            // Gas is full before 12 s and after 18 s, and the brake is at 0.8 from 12 s to 15 s.
            // Between 15 s and 18 s both are zero and the truck coasts, still weaving.
            v->gasInput = (s < 12 || s > 18) ? 1.0f : 0.0f;
            v->brakeInput = (s >= 12 && s <= 15) ? 0.8f : 0.0f;
            v->steerInput = std::sin(s * 0.7f) * 0.6f;
            e.frame(1.0f / 60.0f);
            // The position is kept at the last frame of each second, f = 59, 119 and so on, so
            // 1800 frames give the 30 samples checked below.
            if (f % 60 == 59) trace.push_back(t->transform().position());
        }
    };
    std::vector<Vec3> first, second;
    drive(first);
    drive(second);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_GT(glm::distance(first.front(), first.back()), 100.0f) << "the truck went somewhere";
    for (size_t i = 0; i < first.size(); ++i) {
        // memcmp compares the bits of the floats, so even 0 and -0, which == calls equal, would
        // count as a difference.
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Vec3)), 0) << "second " << i + 1;
    }
}
