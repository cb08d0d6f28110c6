// Small roadside props give way: a truck that runs into a sign post or a
// lamp post knocks it over and drives on, where a solid post would stop it
// dead. (The truck's own collision rule still decides whether the knock
// costs damage; that is the damage tests' business.)
#include "vehicle/TruckScene.h"

using namespace vehicle_test;

TEST_F(TruckScene, SignAndLampPostsAreKnockedOverAndTheTruckDrivesOn) {
    struct Case {
        const char* prefab;
    } cases[] = {{"Prefabs/scenery/SignSpeed60"}, {"Prefabs/scenery/LampPost"}};
    float lane = -40;
    for (const Case& c : cases) {
        // A truck of its own in a lane of its own, and the post on its path 90 m ahead.
        lane += 40;
        spawnTruck(Vec3(lane, 0.4f, -2800));
        startEngine();
        const float postZ = rb->transform().position().z + 90.0f;
        GameObject* post = spawn(c.prefab, Vec3(lane + 0.4f, 0, postZ));
        ASSERT_NE(post, nullptr) << c.prefab;
        seconds(1);
        EXPECT_GT(post->transform().up().y, 0.99f) << c.prefab << " stands by itself";
        float before = 0;
        vc->gasInput = 1;
        while (rb->transform().position().z < postZ - 12 && before < 1200) {
            frames(1);
            before += 1;
        }
        const float speedBefore = kmh();
        ASSERT_GT(speedBefore, 25.0f) << c.prefab << ": the truck reaches the post at speed";
        seconds(2.5f);
        EXPECT_GT(rb->transform().position().z, postZ + 10) << c.prefab << ": the truck went past the post";
        EXPECT_GT(kmh(), speedBefore * 0.8f) << c.prefab << ": the post did not stop the truck";
        EXPECT_LT(post->transform().up().y, 0.7f) << c.prefab << " is knocked over";
        vc->gasInput = 0;
    }
}
