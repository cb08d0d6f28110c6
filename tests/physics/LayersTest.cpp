// The layer-pair table: ignored pairs pass through each other, also when
// the table changes while bodies rest on each other.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

namespace {
// The layer table is static and outlives each world, so it is put back after each test, even one
// that stopped at a failed ASSERT.
struct LayerTableReset : ::testing::Test {
    void TearDown() override { PhysicsLayers::resetAll(); }
};
}  // namespace

TEST_F(LayerTableReset, IgnoredPairsPassThroughEachOther) {
    struct Case {
        const char* what;
        int bodyLayer, floorLayer;
        bool ignoreBeforeDrop, ignoreAfterLanding;
        bool fallsThrough;
    } cases[] = {
        {"colliding layers: it lands", 8, 13, false, false, false},
        {"ignored pair: it falls through", 8, 14, true, false, true},
        {"pair ignored once it rests: it drops through then", 8, 14, false, true, true},
        {"an ignored pair elsewhere changes nothing", 8, 13, false, false, false},
    };
    for (const Case& c : cases) {
        PhysicsLayers::resetAll();
        if (c.ignoreBeforeDrop) PhysicsLayers::setIgnoreCollision(c.bodyLayer, c.floorLayer);
        // The control cases ignore 8 and 14 while their floor is on 13, so a table that mixed up
        // pairs would let the body drop.
        if (!c.ignoreBeforeDrop && !c.ignoreAfterLanding) PhysicsLayers::setIgnoreCollision(8, 14);
        PhysicsWorld w;
        w.createCollider(box(1, Vec3(10, 1, 10), Vec3(0, -0.5f, 0), c.floorLayer));
        // The 1 m cube starts with its underside at 0.5 and the floor's top is at 0, so landing
        // leaves its centre at 0.5. Falling freely for a second takes it about 4.9 m down, well
        // past -1.
        BodyDesc d = bodyAt(2, Vec3(0, 1, 0));
        d.layer = c.bodyLayer;
        PhysicsBody* b = w.createBody(d);
        w.createCollider(box(3, Vec3(1.0f), Vec3(0), c.bodyLayer), b);
        runSeconds(w, 1.0f);
        if (c.ignoreAfterLanding) {
            // Shows that the body really rested before the pair is ignored; otherwise one that
            // never landed would pass too.
            ASSERT_NEAR(b->pose().position.y, 0.5f, 0.05f) << c.what;
            PhysicsLayers::setIgnoreCollision(c.bodyLayer, c.floorLayer);
            runSeconds(w, 1.0f);
        }
        if (c.fallsThrough) EXPECT_LT(b->pose().position.y, -1.0f) << c.what;
        else EXPECT_NEAR(b->pose().position.y, 0.5f, 0.05f) << c.what;
        EXPECT_EQ(PhysicsLayers::collides(c.bodyLayer, c.floorLayer), !c.fallsThrough) << c.what;
    }
}

TEST_F(LayerTableReset, TableIsSymmetricAndRefusesBadLayers) {
    platform::LogCapture log;
    PhysicsLayers::setIgnoreCollision(3, 7);
    EXPECT_FALSE(PhysicsLayers::collides(7, 3));
    // Expects just bit 7 to be cleared, so the table must be at its defaults when the test starts.
    EXPECT_EQ(PhysicsLayers::collisionMask(3), kAllLayers & ~layerBit(7));
    PhysicsLayers::setIgnoreCollision(7, 3, false);
    EXPECT_TRUE(PhysicsLayers::collides(3, 7));
    PhysicsLayers::setIgnoreCollision(-1, 40);
    EXPECT_TRUE(log.contains("out of range"));
    // A layer outside the table counts as not colliding, even with layer 0.
    EXPECT_FALSE(PhysicsLayers::collides(0, 32));
}
