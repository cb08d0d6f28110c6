// Crash handling: a collision counts once when it is hard enough, on a
// layer the damage filter takes, with a crash clip to play.
#include "TruckScene.h"

using namespace vehicle_test;

TEST_F(TruckScene, OnlyHardEnoughCollisionsOnFilteredLayersFireTheCrashHookOnce) {
    struct Case {
        const char* what;
        float speed;   // m/s into the wall
        int wallLayer;
        bool clips;
        int expectedHooks;
    } cases[] = {
        {"below the minimum force", 3.0f, 0, true, 0},
        {"above it", 10.0f, 0, true, 1},
        {"above it, layer outside the damage filter", 10.0f, 12, true, 0},
        {"above it, no crash clip configured", 10.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (truck) engine.Destroy(truck);
        frames(1);
        spawnTruck();
        // Running, so that it is not parked on its spring brake when shoved.
        startEngine();
        vc->minimumCollisionForce = 5.0f;
        vc->damageFilter = ~int(layerBit(12));
        if (!c.clips) vc->crashClips.clear();
        GameObject* wall = engine.createObject("Wall");
        wall->setLayer(c.wallLayer);
        wall->transform().setPosition(truck->transform().position() + Vec3(0, 1.5f, 12));
        wall->AddComponent<BoxCollider>()->size = Vec3(10, 3, 1);
        int hooks = 0, sounds = 0;
        VehicleHooks::get().qualifyingCollision = [&](VehicleController& v, const Collision& col) {
            EXPECT_EQ(&v, vc);
            EXPECT_EQ(col.gameObject, wall);
            ++hooks;
        };
        VehicleHooks::get().playCrashSound = [&](VehicleController&, const std::string& clip) {
            EXPECT_NE(std::find(vc->crashClips.begin(), vc->crashClips.end(), clip), vc->crashClips.end());
            ++sounds;
        };
        rb->setVelocity(Vec3(0, 0, c.speed));
        seconds(4);  // hits, bounces, settles against the wall
        EXPECT_EQ(hooks, c.expectedHooks);
        EXPECT_EQ(sounds, c.expectedHooks);
        engine.Destroy(wall);
    }
}
