// Collision events: reported on the first touching step, with the child
// collider that touched, the other's layer, contact points and the speed
// of the impact.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

TEST(PhysicsContact, FirstTouchReportsCollidersLayerContactsAndImpactSpeed) {
    PhysicsWorld w;
    addGround(w, 1, 15);
    // A post on a wide foot: only the foot (collider 12) can touch the ground.
    PhysicsBody* b = w.createBody(bodyAt(10, Vec3(0, 5, 0), 20));
    w.createCollider(box(11, Vec3(0.5f, 3, 0.5f), Vec3(0, 1, 0), 3), b);
    w.createCollider(box(12, Vec3(3, 1, 3), Vec3(0, -1, 0), 4), b);
    std::vector<CollisionEvent> events;
    float speedBefore = 0;
    for (int i = 0; i < 240; ++i) {
        float v = b->velocity().y;
        w.step();
        if (events.empty() && !w.collisionEvents().empty()) speedBefore = -v;
        events.insert(events.end(), w.collisionEvents().begin(), w.collisionEvents().end());
    }
    ASSERT_GE(events.size(), 1u);
    const CollisionEvent& e = events[0];
    bool bodyIsA = e.a.body == 10;
    const ContactSide& mine = bodyIsA ? e.a : e.b;
    const ContactSide& ground = bodyIsA ? e.b : e.a;
    EXPECT_EQ(mine.collider, 12u);
    EXPECT_EQ(mine.layer, 4);
    EXPECT_EQ(ground.collider, 1u);
    EXPECT_EQ(ground.layer, 15);
    EXPECT_EQ(ground.body, 0u);
    EXPECT_GE(e.contactCount, 1);
    for (int i = 0; i < e.contactCount; ++i) EXPECT_NEAR(e.contacts[i].point.y, 0.0f, 0.05f);
    // Dropped from 3.5 m (foot bottom at y = 3.5): about sqrt(2 g h).
    EXPECT_NEAR(e.relativeSpeed, std::sqrt(2 * 9.81f * 3.5f), 0.3f);
    EXPECT_NEAR(e.relativeSpeed, speedBefore, 0.2f);
    // Settling on the ground for two seconds is one collision, not one a step.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(b->pose().position.y, 1.5f, 0.05f);
}
