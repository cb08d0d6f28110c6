// Trigger volumes: one enter and one exit per pass of a body, however many
// of its colliders touch; freezing inside a volume or switching it off
// raises nothing spurious.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace platform;
using namespace physics_test;

namespace {

struct Tally {
    int enters = 0, exits = 0;
    std::vector<TriggerEvent> all;
    void read(const PhysicsWorld& w) {
        for (const TriggerEvent& e : w.triggerEvents()) {
            all.push_back(e);
            (e.phase == TriggerPhase::Enter ? enters : exits)++;
        }
    }
};

constexpr PhysicsOwnerId kVolume = 500, kTruck = 100;

// A long body of three boxes (a cab and two chassis pieces) on the x axis.
PhysicsBody* addThreeBoxBody(PhysicsWorld& w, Vec3 at, bool kinematic) {
    BodyDesc d = bodyAt(kTruck, at, 8000);
    d.useGravity = false;
    d.kinematic = kinematic;
    PhysicsBody* b = w.createBody(d);
    w.createCollider(box(kTruck + 1, Vec3(2.5f, 2.5f, 2.0f), Vec3(0, 0, 3)), b);
    w.createCollider(box(kTruck + 2, Vec3(2.5f, 1.0f, 3.0f), Vec3(0, -0.5f, 0)), b);
    w.createCollider(box(kTruck + 3, Vec3(2.5f, 1.0f, 3.0f), Vec3(0, -0.5f, -3)), b);
    return b;
}

}  // namespace

TEST(PhysicsTrigger, OnePassGivesOneEnterAndOneExitWithSeveralColliders) {
    // The body drives through a 4 m volume along z, both as a dynamic body
    // with a velocity and as a kinematic body moved by hand; the volume is
    // static, or riding on a kinematic body (the trailer's coupling volume).
    struct Case {
        const char* what;
        bool kinematicMover;
        bool volumeOnBody;
    } cases[] = {
        {"dynamic body, static volume", false, false},
        {"kinematic body, static volume", true, false},
        {"dynamic body, volume on a kinematic body", false, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        PhysicsBody* carrier = nullptr;
        if (c.volumeOnBody) {
            BodyDesc cd = bodyAt(900, Vec3(0, 0, 20));
            cd.kinematic = true;
            carrier = w.createBody(cd);
        }
        w.createCollider(trigger(box(kVolume, Vec3(6, 4, 4), c.volumeOnBody ? Vec3(0) : Vec3(0, 0, 20))), carrier);
        PhysicsBody* b = addThreeBoxBody(w, Vec3(0, 0, 0), c.kinematicMover);
        if (!c.kinematicMover) b->setVelocity(Vec3(0, 0, 10));
        Tally t;
        for (int i = 0; i < 480; ++i) {  // 4 s: 40 m at 10 m/s, through and past
            if (c.kinematicMover) b->movePose({Vec3(0, 0, (i + 1) * 10.0f / 120.0f), Quat(1, 0, 0, 0)});
            w.step();
            t.read(w);
        }
        EXPECT_GT(b->pose().position.z, 35.0f) << c.what;
        ASSERT_EQ(t.enters, 1) << c.what;
        ASSERT_EQ(t.exits, 1) << c.what;
        const TriggerEvent& enter = t.all[0];
        EXPECT_EQ(enter.volume.collider, kVolume) << c.what;
        EXPECT_EQ(enter.volume.body, c.volumeOnBody ? 900u : 0u) << c.what;
        EXPECT_EQ(enter.other.body, kTruck) << c.what;
        EXPECT_EQ(enter.other.collider, kTruck + 1) << c.what << ": the cab, in front, goes in first";
        EXPECT_EQ(t.all[1].phase, TriggerPhase::Exit) << c.what;
    }
}

TEST(PhysicsTrigger, FreezingInsideAndSwitchingTheVolumeOffRaiseNoExtraEvents) {
    PhysicsWorld w;
    PhysicsCollider* volume = w.createCollider(trigger(box(kVolume, Vec3(10, 4, 10), Vec3(0, 0, 0))));
    PhysicsBody* b = addThreeBoxBody(w, Vec3(0, 0, 0), false);
    Tally t;
    w.step();
    t.read(w);
    ASSERT_EQ(t.enters, 1);

    // A stop: frozen for a while inside the volume, then released.
    b->setKinematic(true);
    for (int i = 0; i < 60; ++i) { w.step(); t.read(w); }
    b->setKinematic(false);
    for (int i = 0; i < 60; ++i) { w.step(); t.read(w); }
    EXPECT_EQ(t.enters, 1);
    EXPECT_EQ(t.exits, 0);

    // The volume switched off with the body inside: it is simply gone.
    volume->setEnabled(false);
    for (int i = 0; i < 10; ++i) { w.step(); t.read(w); }
    EXPECT_EQ(t.exits, 0);
    volume->setEnabled(true);
    w.step();
    t.read(w);
    EXPECT_EQ(t.enters, 2) << "switched back on around the body: a new entry";
}
