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

// The ray index against a brute-force answer: a ground slab kilometres
// wide, a few hundred boxes of all sizes (the scenery of a level, some of
// them trigger volumes) and rays of every length and direction, before
// and after boxes are added, moved and switched off. Every ray must meet
// the box a plain look at every box finds nearest, at the same distance.
TEST(PhysicsRaycast, ClosestHitMatchesALookAtEveryBoxWhateverChanges) {
    PhysicsWorld w;
    struct Box {
        Vec3 centre, half;
        bool trigger = false, on = true;
        PhysicsCollider* collider = nullptr;
    };
    std::vector<Box> boxes;
    uint32_t seed = 12345;
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    auto add = [&](Vec3 centre, Vec3 half, bool trig) {
        Box b{centre, half, trig, true, nullptr};
        ColliderDesc d = box(PhysicsOwnerId(1000 + boxes.size()), half * 2.0f, centre);
        d.isTrigger = trig;
        b.collider = w.createCollider(d);
        boxes.push_back(b);
    };
    add(Vec3(0, -1, 0), Vec3(1500, 1, 1500), false);  // the ground slab, top at y = 0
    for (int i = 0; i < 300; ++i) {
        const float s = i % 50 == 0 ? rnd(20, 120) : rnd(0.2f, 4);
        add(Vec3(rnd(-200, 200), rnd(0, 8), rnd(-200, 200)), Vec3(s, rnd(0.2f, 5), rnd(0.2f, 4)), i % 7 == 0);
    }
    auto expected = [&](Vec3 o, Vec3 d, float len, bool triggers, PhysicsOwnerId& id, float& dist) {
        id = 0;
        dist = len;
        for (size_t k = 0; k < boxes.size(); ++k) {
            const Box& b = boxes[k];
            if (!b.on || (b.trigger && !triggers)) continue;
            float tmin = 0, tmax = dist;
            bool inside = true, miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                const float lo = b.centre[a] - b.half[a], hi = b.centre[a] + b.half[a];
                if (o[a] < lo || o[a] > hi) inside = false;
                if (std::abs(d[a]) < 1e-9f) {
                    miss = o[a] < lo || o[a] > hi;
                    continue;
                }
                float t1 = (lo - o[a]) / d[a], t2 = (hi - o[a]) / d[a];
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::max(tmin, t1);
                tmax = std::min(tmax, t2);
                miss = tmin > tmax;
            }
            if (miss || inside) continue;
            if (tmin < dist) {
                dist = tmin;
                id = PhysicsOwnerId(1000 + k);
            }
        }
    };
    auto check = [&](const char* when) {
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            Vec3 o(rnd(-220, 220), rnd(0.5f, 12), rnd(-220, 220));
            Vec3 d = i % 2 ? Vec3(0, -1, 0) : glm::normalize(Vec3(rnd(-1, 1), rnd(-0.3f, 0.1f), rnd(-1, 1)));
            const float len = i % 2 ? rnd(0.5f, 3) : rnd(5, 120);
            const bool triggers = i % 3 != 0;
            PhysicsOwnerId want;
            float dist;
            expected(o, d, len, triggers, want, dist);
            PhysicsRayHit hit;
            const bool got = w.raycast(o, d, len, hit, kAllLayers, triggers ? TriggerHits::Hit : TriggerHits::Ignore);
            ASSERT_EQ(got, want != 0) << when << ": ray " << i;
            if (!got) continue;
            ++hits;
            EXPECT_NEAR(hit.distance, dist, 2e-3f) << when << ": ray " << i;
            if (std::abs(hit.distance - dist) > 2e-3f) continue;
            PhysicsOwnerId again;
            float other;
            // Two boxes met at the same distance: either one is the closest.
            expected(o, d, dist + 1e-3f, triggers, again, other);
            EXPECT_TRUE(hit.collider == want || std::abs(other - dist) < 2e-3f) << when << ": ray " << i;
        }
        EXPECT_GT(hits, 100) << when << ": the rays meet things";
    };
    check("as built");
    for (int i = 0; i < 20; ++i) add(Vec3(rnd(-200, 200), rnd(0, 3), rnd(-200, 200)), Vec3(rnd(1, 6)), false);
    check("boxes added after the first rays");
    for (size_t k = 1; k < boxes.size(); k += 5) {
        boxes[k].centre += Vec3(rnd(-30, 30), 0, rnd(-30, 30));
        boxes[k].collider->setLocalPose({boxes[k].centre, Quat(1, 0, 0, 0)});
    }
    check("boxes moved");
    for (size_t k = 2; k < boxes.size(); k += 4) {
        boxes[k].on = false;
        boxes[k].collider->setEnabled(false);
    }
    check("boxes switched off");
    runSeconds(w, 0.1f);
    check("after steps");
}

// Bodies Bullet has parked among its still objects (props asleep on the
// ground) are found by rays where they stand now: also after some of them
// were moved, settled and fell asleep again with no ray cast meanwhile.
TEST(PhysicsRaycast, RaysFindParkedBodiesWhereTheyStandNow) {
    PhysicsWorld w;
    addGround(w);  // top at y = 0, owner 1
    struct Standing {
        PhysicsBody* body;
        Vec3 centre;
    };
    std::vector<Standing> bodies;
    uint32_t seed = 777;
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    const Vec3 half(1.0f, 0.75f, 2.0f);
    // A 10 x 10 grid of 10 m cells, one box somewhere in each cell used, so
    // that no two touch: 60 cells at first, the others for the moves.
    int freeCell = 0;
    auto spot = [&] {
        const int c = freeCell++;
        return Vec3(-45 + 10 * (c % 10) + rnd(-2, 2), half.y, -45 + 10 * (c / 10) + rnd(-2, 2));
    };
    for (int i = 0; i < 60; ++i) {
        PhysicsBody* b = w.createBody(bodyAt(PhysicsOwnerId(100 + 10 * i), spot(), 100));
        w.createCollider(box(PhysicsOwnerId(101 + 10 * i), half * 2.0f), b);
        bodies.push_back({b, b->pose().position});
    }
    float grow = 0;  // the brute force's boxes grown by this, to leave out grazing rays
    auto nearest = [&](Vec3 o, Vec3 d, float len, PhysicsOwnerId& id) {
        id = 0;
        float best = len;
        if (d.y < 0 && -o.y / d.y < best) {
            best = -o.y / d.y;
            id = 1;
        }
        for (const Standing& s : bodies) {
            if (glm::all(glm::lessThan(glm::abs(o - s.centre), half + Vec3(std::abs(grow))))) {
                id = ~PhysicsOwnerId(0);  // starting in a box: not a case for this test
                return 0.0f;
            }
            float tmin = 0, tmax = best;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                const float lo = s.centre[a] - half[a] - grow, hi = s.centre[a] + half[a] + grow;
                if (std::abs(d[a]) < 1e-9f) {
                    miss = o[a] < lo || o[a] > hi;
                    continue;
                }
                float t1 = (lo - o[a]) / d[a], t2 = (hi - o[a]) / d[a];
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::max(tmin, t1);
                tmax = std::min(tmax, t2);
                miss = tmin > tmax;
            }
            if (!miss && tmin < best) {
                best = tmin;
                id = s.body->owner() + 1;
            }
        }
        return best;
    };
    auto settle = [&] {
        runSeconds(w, 3.0f);
        for (Standing& s : bodies) {
            ASSERT_TRUE(s.body->isSleeping());
            s.centre = s.body->pose().position;
        }
    };
    auto check = [&](const char* when) {
        int hits = 0;
        for (int i = 0; i < 300; ++i) {
            const bool down = i % 2;
            const Vec3 o(rnd(-50, 50), down ? rnd(2, 6) : rnd(0.3f, 1.3f), rnd(-50, 50));
            const Vec3 d = down ? Vec3(0, -1, 0) : glm::normalize(Vec3(rnd(-1, 1), 0, rnd(-1, 1)));
            const float len = down ? 8.0f : 60.0f;
            PhysicsOwnerId want, wider, narrower;
            grow = 0.05f;
            nearest(o, d, len, wider);
            grow = -0.05f;
            nearest(o, d, len, narrower);
            grow = 0;
            const float dist = nearest(o, d, len, want);
            if (wider != want || narrower != want || want == ~PhysicsOwnerId(0)) continue;  // a graze, or inside
            PhysicsRayHit hit;
            const bool got = w.raycast(o, d, len, hit);
            ASSERT_EQ(got, want != 0) << when << ": ray " << i;
            if (!got) continue;
            hits += want != 1;
            EXPECT_EQ(hit.collider, want) << when << ": ray " << i;
            // A body's box is met by Bullet's convex cast, a few centimetres
            // out at a glancing angle.
            EXPECT_NEAR(hit.distance, dist, 0.05f) << when << ": ray " << i;
        }
        EXPECT_GT(hits, 40) << when << ": the rays meet the boxes";
    };
    settle();
    check("asleep");
    for (size_t k = 0; k < bodies.size(); k += 3) {
        bodies[k].centre = spot();
        bodies[k].body->setPose({bodies[k].centre, Quat(1, 0, 0, 0)});
    }
    check("moved, not yet settled");
    settle();
    check("asleep again where they were put");
    for (size_t k = 1; k < bodies.size(); k += 3) bodies[k].body->setPose({spot(), Quat(1, 0, 0, 0)});
    settle();  // asleep again where they now stand, no ray cast meanwhile
    check("moved and asleep again");

    // Bodies that come and go with rays cast between, no step taken: a third
    // frozen and let go again (each time out of the world and back in, as a
    // car held at a light), and some taken away, others made in their place.
    for (int round = 0; round < 4; ++round) {
        for (size_t k = 2; k < bodies.size(); k += 3) bodies[k].body->setKinematic(round % 2 == 0);
        check(round % 2 == 0 ? "a third frozen" : "a third let go");
        for (size_t k = size_t(round); k < bodies.size(); k += 5) {
            const PhysicsOwnerId owner = bodies[k].body->owner();
            const Vec3 at = bodies[k].centre + Vec3(rnd(-0.5f, 0.5f), 0, rnd(-0.5f, 0.5f));
            w.destroyBody(bodies[k].body);
            PhysicsBody* b = w.createBody(bodyAt(owner, at, 100));
            w.createCollider(box(owner + 1, half * 2.0f), b);
            bodies[k] = {b, b->pose().position};
        }
        check("some replaced");
        runSeconds(w, 0.05f);
        for (Standing& s : bodies) s.centre = s.body->pose().position;
        check("a few steps later");
    }
    settle();
    check("all asleep after the comings and goings");
}
