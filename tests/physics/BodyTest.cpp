// Rigid bodies: kinematic freeze and release, fixed stepping, drag, the
// blow-up guard and refused inputs.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace physics_test;

TEST(PhysicsBody, FrozenBodyHoldsUnderGravityAndContactThenFallsFromRest) {
    PhysicsWorld w;
    addGround(w);
    PhysicsBody* frozen = w.createBody(bodyAt(10, Vec3(0, 5, 0), 50));
    w.createCollider(box(11, Vec3(1.0f)), frozen);
    runSeconds(w, 0.2f);  // falling for a moment, so it has speed to lose
    // Free fall for 0.2 s gives about 9.81 * 0.2 = 1.96 m/s downwards, well past this bound, so
    // the later zero-velocity checks have a real speed to prove gone.
    ASSERT_LT(frozen->velocity().y, -1.0f);

    frozen->setKinematic(true);
    const PhysicsPose held = frozen->pose();
    // A heavy box dropped on top: contact must not move the frozen one.
    PhysicsBody* weight = w.createBody(bodyAt(20, held.position + Vec3(0, 1.5f, 0), 500));
    w.createCollider(box(21, Vec3(1.0f)), weight);
    runSeconds(w, 1.0f);
    EXPECT_EQ(frozen->pose().position, held.position);
    EXPECT_EQ(frozen->velocity(), Vec3(0.0f));
    // The unit boxes touch when their centres are 1.0 apart. The weight starts 1.5 above, so it
    // first falls through a 0.5 gap, which takes about 0.32 s of the second simulated.
    EXPECT_NEAR(weight->pose().position.y, held.position.y + 1.0f, 0.05f) << "the weight rests on the frozen box";

    // The weight has to go before the release, or its contact would press on the box and spoil the
    // free-fall measurement below.
    w.destroyBody(weight);
    frozen->setKinematic(false);
    EXPECT_EQ(frozen->velocity(), Vec3(0.0f)) << "released bodies start from rest";
    const float t = 0.25f;
    runSeconds(w, t);
    float fallen = held.position.y - frozen->pose().position.y;
    // From rest the fall is 0.5 * 9.81 * 0.0625 = 0.31 m. Keeping the old 1.96 m/s would add about
    // 0.49 m, far outside the tolerance.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * t * t, 0.05f) << "falls as from rest, not with the speed it had";
}

// Two steps per 1/60 s frame imply a step of 1/120 s. Half time scale leaves one step a frame, and
// a 5 s frame cut to 0.1 s gives 0.1 * 120 = 12.
TEST(PhysicsWorld, FixedStepsFollowFrameTimeScaleAndClamp) {
    struct Case {
        const char* what;
        float frame;
        float timeScale;
        int frames;
        int expectedSteps;
    } cases[] = {
        {"60 Hz frames make two steps each", 1.0f / 60.0f, 1.0f, 30, 60},
        {"time scale 0 holds physics", 1.0f / 60.0f, 0.0f, 30, 0},
        {"half time scale halves the steps", 1.0f / 60.0f, 0.5f, 30, 30},
        {"a 5 s pause counts as 0.1 s", 5.0f, 1.0f, 1, 12},
        {"a negative or NaN frame adds nothing", -1.0f, 1.0f, 3, 0},
        {"NaN frame", std::nanf(""), 1.0f, 3, 0},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps leftover frame time and the step count from carrying
        // into the next.
        PhysicsWorld w;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += w.advance(c.frame, c.timeScale);
        EXPECT_EQ(steps, c.expectedSteps) << c.what;
        EXPECT_EQ(w.stepCount(), uint64_t(c.expectedSteps)) << c.what;
    }
}

TEST(PhysicsBody, DragSlowsAndGravityCanBeSwitchedOff) {
    PhysicsWorld w;
    PhysicsBody* plain = w.createBody(bodyAt(1, Vec3(0, 100, 0)));
    BodyDesc dragged = bodyAt(2, Vec3(10, 100, 0));
    dragged.drag = 2.0f;
    dragged.useGravity = false;
    PhysicsBody* b = w.createBody(dragged);
    plain->setUseGravity(false);
    plain->setVelocity(Vec3(10, 0, 0));
    b->setVelocity(Vec3(10, 0, 0));
    runSeconds(w, 1.0f);
    EXPECT_FLOAT_EQ(plain->velocity().x, 10.0f);
    EXPECT_EQ(plain->pose().position.y, 100.0f);
    // v' = -drag v in the limit of small steps: about e^-2 of the start.
    EXPECT_NEAR(b->velocity().x, 10.0f * std::exp(-2.0f), 0.1f);
}

TEST(PhysicsBody, BlownUpBodyIsResetToItsLastGoodPoseAndLogged) {
    LogCapture log;
    PhysicsWorld w;
    PhysicsBody* b = w.createBody(bodyAt(77, Vec3(1, 2, 3)));
    w.createCollider(box(78, Vec3(1.0f)), b);
    b->setUseGravity(false);
    w.step();
    // Taken after a normal step, this is the pose the reset must restore exactly.
    const PhysicsPose good = b->pose();
    // Finite but absurd: the step turns it into a runaway body.
    b->addForce(Vec3(0, 3.0e37f, 0), ForceMode::Force);
    w.step();
    EXPECT_EQ(b->blowUpResets(), 1);
    EXPECT_EQ(b->pose().position, good.position);
    EXPECT_EQ(b->velocity(), Vec3(0.0f));
    EXPECT_TRUE(log.contains("body 77 blew up"));
    // A further step shows that the huge force was not kept: if it still applied, the body would
    // blow up again and the count would reach 2.
    w.step();
    EXPECT_EQ(b->blowUpResets(), 1) << "a reset body stays good";
}

TEST(PhysicsBody, NonFiniteInputsAreIgnoredWithOneWarning) {
    LogCapture log;
    PhysicsWorld w;
    PhysicsBody* b = w.createBody(bodyAt(5, Vec3(0, 10, 0)));
    b->setUseGravity(false);
    // A valid, non-zero velocity goes in first, so the check at the end can tell an ignored input
    // from one that cleared the velocity.
    b->setVelocity(Vec3(1, 0, 0));
    const float nan = std::nanf(""), inf = INFINITY;
    b->setVelocity(Vec3(nan, 0, 0));
    b->setAngularVelocity(Vec3(0, inf, 0));
    b->addForce(Vec3(nan));
    b->addTorque(Vec3(inf));
    b->setPose({Vec3(nan), Quat(1, 0, 0, 0)});
    b->setDrag(nan);
    b->setMass(-3.0f);
    b->setMass(0.0f);
    w.step();
    EXPECT_EQ(b->velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(b->angularVelocity(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(b->mass(), 1.0f);
    EXPECT_TRUE(std::isfinite(b->pose().position.x));
    // Six calls above pass NaN or infinity, through six different setters, yet they share one
    // warning. Refused masses are logged each time, so zero and -3 give two.
    EXPECT_EQ(log.count("ignored a non-finite"), 1);
    EXPECT_EQ(log.count("refused mass"), 2);
}

TEST(PhysicsBody, CentreOfMassFollowsCollidersUnlessSet) {
    PhysicsWorld w;
    PhysicsBody* b = w.createBody(bodyAt(1, Vec3(0, 10, 0), 100));
    w.createCollider(box(2, Vec3(2.0f), Vec3(-2, 0, 0)), b);
    w.createCollider(box(3, Vec3(2.0f), Vec3(2, 0, 0)), b);
    w.createCollider(box(4, Vec3(2.0f), Vec3(2, 2, 0)), b);
    // The three cubes are equal in size and so weigh the same in the average: x is (-2 + 2 + 2) /
    // 3 and y is (0 + 0 + 2) / 3.
    EXPECT_NEAR(glm::distance(b->centerOfMass(), Vec3(2.0f / 3.0f, 2.0f / 3.0f, 0)), 0, 1e-5f);
    b->setCenterOfMass(Vec3(0, -1, 0));
    EXPECT_EQ(b->centerOfMass(), Vec3(0, -1, 0));
    EXPECT_NEAR(glm::distance(b->pose().position, Vec3(0, 10, 0)), 0, 1e-5f) << "the object stays put";
    // The pose is the object's origin, not its centre of mass, so the local offset of -1 puts the
    // world centre at 10 - 1 = 9.
    EXPECT_NEAR(glm::distance(b->worldCenterOfMass(), Vec3(0, 9, 0)), 0, 1e-5f);
}
