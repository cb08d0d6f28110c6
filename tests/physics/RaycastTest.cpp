// Ray casts: closest hit, layer masks, the ignore-raycast layer, trigger
// volumes, disabled colliders and the child colliders of a body.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

TEST(PhysicsRaycast, MasksTriggersAndDisabledCollidersDecideWhatIsHit) {
    // Along +z from the origin: a trigger volume at z = 5, a wall on the
    // ignore-raycast layer at 10, a disabled wall at 15, a wall on layer 9
    // at 20, then a body with two colliders (layers 0 and 4) at 30 and 32.
    PhysicsWorld w;
    w.createCollider(trigger(box(5, Vec3(4, 4, 1), Vec3(0, 0, 5))));
    w.createCollider(box(10, Vec3(4, 4, 1), Vec3(0, 0, 10), kIgnoreRaycastLayer));
    w.createCollider(box(15, Vec3(4, 4, 1), Vec3(0, 0, 15)))->setEnabled(false);
    w.createCollider(box(20, Vec3(4, 4, 1), Vec3(0, 0, 20), 9));
    BodyDesc bd = bodyAt(300, Vec3(0, 0, 30));
    bd.useGravity = false;
    PhysicsBody* body = w.createBody(bd);
    w.createCollider(box(30, Vec3(4, 4, 1), Vec3(0, 0, 0), 0), body);
    w.createCollider(box(32, Vec3(4, 4, 1), Vec3(0, 0, 2), 4), body);

    const uint32_t all = kAllLayers;
    struct Case {
        const char* what;
        uint32_t mask;
        TriggerHits triggers;
        PhysicsOwnerId expected;  // 0 = no hit
        float distance;
    } cases[] = {
        {"default mask: the trigger volume blocks first", kDefaultRaycastLayers, TriggerHits::Hit, 5, 4.5f},
        {"triggers ignored: the ignore layer is skipped, disabled wall too", kDefaultRaycastLayers,
         TriggerHits::Ignore, 20, 19.5f},
        {"every layer: the ignore-raycast wall is seen", all, TriggerHits::Ignore, 10, 9.5f},
        {"layer 0, triggers ignored: past the disabled wall to the body", layerBit(0), TriggerHits::Ignore, 30, 29.5f},
        {"layer 4 only: the body's second collider", layerBit(4), TriggerHits::Hit, 32, 31.5f},
        {"a layer nothing is on", layerBit(17), TriggerHits::Hit, 0, 0},
    };
    for (const Case& c : cases) {
        PhysicsRayHit hit;
        bool got = w.raycast(Vec3(0), Vec3(0, 0, 1), 100, hit, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != 0) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.collider, c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << c.what;
        EXPECT_EQ(hit.body, c.expected >= 30 ? 300u : 0u) << c.what;
    }

    PhysicsRayHit hit;
    EXPECT_FALSE(w.raycast(Vec3(0), Vec3(0, 0, 1), 4.0f, hit)) << "the length is respected";
    EXPECT_FALSE(w.raycast(Vec3(0), Vec3(0, 0, 0), 100, hit)) << "no direction, no hit";
    EXPECT_FALSE(w.raycast(Vec3(std::nanf("")), Vec3(0, 0, 1), 100, hit));
}

TEST(PhysicsRaycast, HitsMeshesAndFollowsMovedBodies) {
    PhysicsWorld w;
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ColliderDesc road;
    road.owner = 7;
    road.shape = ColliderShape::Mesh;
    road.mesh = mesh;
    road.layer = 15;
    w.createCollider(road);
    PhysicsRayHit hit;
    ASSERT_TRUE(w.raycast(Vec3(3, 2, 3), Vec3(0, -1, 0), 5, hit));
    EXPECT_EQ(hit.collider, 7u);
    EXPECT_EQ(hit.layer, 15);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);

    BodyDesc bd = bodyAt(40, Vec3(50, 0, 0));
    bd.kinematic = true;
    PhysicsBody* b = w.createBody(bd);
    w.createCollider(box(41, Vec3(1.0f)), b);
    b->setPose({Vec3(3, 1, 3), Quat(1, 0, 0, 0)});
    ASSERT_TRUE(w.raycast(Vec3(3, 5, 3), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.collider, 41u) << "a body moved between steps is seen where it now is";
}

TEST(PhysicsRaycast, BadMeshIsRefusedWithAnError) {
    platform::LogCapture log;
    PhysicsWorld w;
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    ColliderDesc d;
    d.owner = 9;
    d.shape = ColliderShape::Mesh;
    d.mesh = mesh;
    PhysicsCollider* c = w.createCollider(d);
    EXPECT_FALSE(c->valid());
    EXPECT_TRUE(log.contains("mesh collider 9 has an index past its 2 vertices"));
    w.step();
    PhysicsRayHit hit;
    EXPECT_FALSE(w.raycast(Vec3(0.2f, 1, 0.1f), Vec3(0, -1, 0), 5, hit));
}
