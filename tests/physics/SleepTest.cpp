// Sleeping bodies: a loose prop at rest sleeps (a level's lamp posts and
// signs then cost nothing per step), keeps its contacts and trigger stays
// while asleep, and wakes for everything that should move it. Vehicles,
// jointed and kinematic bodies never sleep.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

namespace {

constexpr PhysicsOwnerId kProp = 100;

// A 1 m box resting on the ground, run long enough to fall asleep.
PhysicsBody* addSleepingProp(PhysicsWorld& w) {
    PhysicsBody* prop = w.createBody(bodyAt(kProp, Vec3(0, 0.5f, 0), 50));
    w.createCollider(box(kProp + 1, Vec3(1.0f)), prop);
    runSeconds(w, 3.0f);
    return prop;
}

}  // namespace

TEST(PhysicsSleep, ALoosePropAtRestSleepsInPlaceKeepingItsContactsAndTriggerStay) {
    PhysicsWorld w;
    addGround(w);
    w.createCollider(trigger(box(500, Vec3(4.0f), Vec3(0, 1, 0))));
    int enters = 0, exits = 0, touches = 0;
    PhysicsBody* prop = w.createBody(bodyAt(kProp, Vec3(0, 0.6f, 0), 50));
    w.createCollider(box(kProp + 1, Vec3(1.0f)), prop);
    auto step = [&](float seconds) {
        for (int i = 0; i < int(seconds * 120 + 0.5f); ++i) {
            w.step();
            for (const TriggerEvent& e : w.triggerEvents()) (e.phase == TriggerPhase::Enter ? enters : exits)++;
            touches += int(w.collisionEvents().size());
        }
    };
    step(1.0f);
    EXPECT_FALSE(prop->isSleeping()) << "settling, not yet asleep";
    step(2.5f);
    ASSERT_TRUE(prop->isSleeping());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(touches, 1) << "one landing on the ground";

    const PhysicsPose asleep = prop->pose();
    step(5.0f);
    EXPECT_TRUE(prop->isSleeping());
    EXPECT_EQ(prop->pose().position, asleep.position) << "a sleeping prop does not creep";
    EXPECT_EQ(prop->velocity(), Vec3(0.0f));
    EXPECT_EQ(exits, 0) << "asleep inside the volume is still inside it";
    EXPECT_EQ(touches, 1) << "asleep on the ground is still the same touch";
}

TEST(PhysicsSleep, EverythingThatShouldMoveASleepingPropWakesIt) {
    struct Case {
        const char* what;
        std::function<void(PhysicsWorld&, PhysicsBody&)> act;
        float moves;  // at least this far (metres plus radians)
    } cases[] = {
        {"an impulse", [](PhysicsWorld&, PhysicsBody& p) { p.addForce(Vec3(400, 0, 0), ForceMode::Impulse); }, 0.05f},
        {"a force at a point",
         [](PhysicsWorld&, PhysicsBody& p) { p.addForceAtPosition(Vec3(0, 0, 300), p.pose().position + Vec3(0, 0.4f, 0), ForceMode::Impulse); },
         0.05f},
        {"a torque", [](PhysicsWorld&, PhysicsBody& p) { p.addTorque(Vec3(0, 200, 0), ForceMode::Impulse); }, 0.05f},
        {"a velocity", [](PhysicsWorld&, PhysicsBody& p) { p.setVelocity(Vec3(3, 0, 0)); }, 0.05f},
        {"a teleport into the air", [](PhysicsWorld&, PhysicsBody& p) { p.setPose({Vec3(0, 3, 0), Quat(1, 0, 0, 0)}); }, 0.05f},
        {"a box dropped on it",
         [](PhysicsWorld& w, PhysicsBody&) {
             PhysicsBody* b = w.createBody(bodyAt(200, Vec3(0.6f, 2.5f, 0), 200));
             w.createCollider(box(201, Vec3(1.0f)), b);
         },
         0.01f},  // knocked aside a little as the box tips off it
        {"a kinematic pusher driven into it",
         [](PhysicsWorld& w, PhysicsBody&) {
             BodyDesc d = bodyAt(300, Vec3(-3, 0.5f, 0), 1000);
             d.kinematic = true;
             PhysicsBody* k = w.createBody(d);
             w.createCollider(box(301, Vec3(1.0f)), k);
             for (int i = 1; i <= 120; ++i) {
                 k->movePose({Vec3(-3 + 3.0f * i / 120.0f, 0.5f, 0), Quat(1, 0, 0, 0)});
                 w.step();
             }
         },
         0.05f},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        addGround(w);
        PhysicsBody* prop = addSleepingProp(w);
        ASSERT_TRUE(prop->isSleeping()) << c.what;
        const Vec3 before = prop->pose().position;
        c.act(w, *prop);
        runSeconds(w, 0.5f);
        EXPECT_FALSE(prop->isSleeping()) << c.what;
        EXPECT_GT(glm::distance(prop->pose().position, before) + glm::angle(prop->pose().rotation), c.moves) << c.what;
    }
}

TEST(PhysicsSleep, AWheelStandingOnALooseBodyKeepsItAwake) {
    // The wheels meet the plank with rays, which Bullet does not count as a
    // contact: left to itself the plank would fall asleep under the car and
    // keep the wheels' push without moving.
    PhysicsWorld w;
    addGround(w);
    PhysicsBody* plank = w.createBody(bodyAt(kProp, Vec3(0, 0.1f, 0), 300));
    w.createCollider(box(kProp + 1, Vec3(4.0f, 0.2f, 6.0f)), plank);
    runSeconds(w, 3.0f);
    ASSERT_TRUE(plank->isSleeping());

    Car car = addCar(w, 1000, Vec3(0, 1.2f, 0));
    for (int i = 0; i < 5 * 120; ++i) {
        w.step();
        if (i > 120) {
            ASSERT_FALSE(plank->isSleeping()) << "step " << i;
        }
    }
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->groundHit(hit));
    EXPECT_EQ(hit.collider, kProp + 1) << "the car stands on the plank";
}

TEST(PhysicsSleep, VehiclesJointedAndKinematicBodiesNeverSleep) {
    PhysicsWorld w;
    addGround(w);
    Car car = addCar(w, 1000, Vec3(0, 0.9f, 0));

    PhysicsBody* towed = w.createBody(bodyAt(2000, Vec3(10, 0.5f, 0), 100));
    w.createCollider(box(2001, Vec3(1.0f)), towed);
    PhysicsBody* anchor = w.createBody(bodyAt(2100, Vec3(12, 0.5f, 0), 100));
    w.createCollider(box(2101, Vec3(1.0f)), anchor);
    HitchJointDesc jd;
    jd.owner = 2200;
    jd.anchor = Vec3(1, 0, 0);
    PhysicsJoint* hitch = w.createJoint(*towed, jd);
    hitch->setConnectedBody(anchor);

    BodyDesc kd = bodyAt(3000, Vec3(-10, 3, 0), 10);
    kd.kinematic = true;
    PhysicsBody* frozen = w.createBody(kd);
    w.createCollider(box(3001, Vec3(1.0f)), frozen);

    runSeconds(w, 5.0f);
    EXPECT_FALSE(car.body->isSleeping()) << "a car standing still";
    EXPECT_FALSE(towed->isSleeping()) << "a jointed body";
    EXPECT_FALSE(anchor->isSleeping()) << "the body at the other end of a joint";
    EXPECT_FALSE(frozen->isSleeping()) << "a kinematic body";

    // Once the joint is cleared, both ends are loose props again.
    hitch->setConnectedBody(nullptr);
    w.destroyBody(car.body);
    runSeconds(w, 3.0f);
    EXPECT_TRUE(anchor->isSleeping()) << "no longer jointed";
}

TEST(PhysicsSleep, APropWakesBeforeSomethingHeadingForItArrivesNotForWhatPassesBy) {
    // A box sliding without gravity at 10 m/s along z at the prop's height,
    // straight at it or 2.5 m to one side of it (a car passing a post).
    struct Case {
        const char* what;
        float offset;
        bool hits;
    } cases[] = {{"heading straight for it", 0.0f, true}, {"passing 2.5 m beside it", 2.5f, false}};
    for (const Case& c : cases) {
        PhysicsWorld w;
        addGround(w);
        PhysicsBody* prop = addSleepingProp(w);
        ASSERT_TRUE(prop->isSleeping()) << c.what;
        BodyDesc d = bodyAt(200, Vec3(c.offset, 0.55f, -20), 500);
        d.useGravity = false;
        PhysicsBody* mover = w.createBody(d);
        w.createCollider(box(201, Vec3(1.0f)), mover);
        mover->setVelocity(Vec3(0, 0, 10));
        int wokeAt = -1, touchedAt = -1;
        for (int i = 0; i < 360; ++i) {
            w.step();
            if (wokeAt < 0 && !prop->isSleeping()) wokeAt = i;
            for (const CollisionEvent& e : w.collisionEvents()) {
                if (touchedAt < 0 && (e.a.body == 200 || e.b.body == 200)) touchedAt = i;
            }
        }
        if (c.hits) {
            ASSERT_GE(touchedAt, 0) << c.what;
            ASSERT_GE(wokeAt, 0) << c.what;
            EXPECT_GE(touchedAt - wokeAt, 24) << c.what << ": awake a fifth of a second or more before the blow";
        } else {
            EXPECT_EQ(touchedAt, -1) << c.what;
            EXPECT_EQ(wokeAt, -1) << c.what << ": left asleep";
        }
    }
}
