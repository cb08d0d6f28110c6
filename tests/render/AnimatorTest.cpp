// The animator stand-in: two-bone IK, the IK pass, parameters and the clip.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/TwoBoneIk.h"

namespace platform {
namespace {

TEST(TwoBoneIk, ReachesTargetsKeepingBoneLengthsAndBendsTowardsTheHint) {
    // Two bones of 0.3 m, so the hand reaches at most 0.6 m from the shoulder. That gives (0, 0,
    // 0.6) for the target 2 m away. Half weight moves the hand half way from rest: (0, -0.6, 0)
    // towards (0, -0.2, 0.2) is (0, -0.4, 0.1).
    const Vec3 a{0, 0, 0}, b{0, -0.3f, 0}, c{0, -0.6f, 0};  // an arm hanging down
    struct Case {
        const char* what;
        Vec3 target, hint;
        float weight;
        Vec3 expectHand;
    } cases[] = {
        {"forward and up", {0, -0.1f, 0.4f}, {0, -1, 0}, 1, {0, -0.1f, 0.4f}},
        {"to the side", {0.35f, -0.3f, 0}, {0, 0, -1}, 1, {0.35f, -0.3f, 0}},
        {"half weight goes half way", {0, -0.2f, 0.2f}, {0, 0, -1}, 0.5f, {0, -0.4f, 0.1f}},
        {"out of reach: straight towards it", {0, 0, 2}, {0, -1, 0}, 1, {0, 0, 0.6f}},
        {"zero weight: no change", {0.3f, 0, 0}, {0, -1, 0}, 0, c},
    };
    for (const Case& k : cases) {
        const TwoBoneSolution s = solveTwoBone(a, b, c, k.target, k.weight, k.hint, 1);
        const Vec3 elbow = a + s.upper * (b - a);
        // The solution holds rotations, not positions. The forearm is first carried along by the
        // upper arm's rotation and then turned by its own, so the order of the two matters.
        const Vec3 hand = elbow + s.lower * (s.upper * (c - b));
        EXPECT_NEAR(glm::distance(hand, k.expectHand), 0, 2e-3f) << k.what;
        EXPECT_NEAR(glm::distance(elbow, a), 0.3f, 1e-4f) << k.what;
        EXPECT_NEAR(glm::distance(hand, elbow), 0.3f, 1e-4f) << k.what;
        // Skipped at zero weight, where the hint has no effect, and near full reach, where the arm
        // is almost straight and the elbow has no clear side.
        if (k.weight > 0 && glm::distance(k.target, a) < 0.59f) {
            // The elbow lies on the hint's side of the shoulder-hand line.
            const Vec3 line = glm::normalize(hand - a);
            // Taking away the part along the shoulder-hand line leaves the sideways offset. A
            // positive dot product of the two offsets means that elbow and hint lie on the same
            // side.
            const Vec3 off = (elbow - a) - line * glm::dot(elbow - a, line);
            const Vec3 hintOff = (k.hint - a) - line * glm::dot(k.hint - a, line);
            EXPECT_GT(glm::dot(off, hintOff), 0) << k.what;
        }
    }
}

// The "hands" pattern: a component on the animator's object sets goals each frame.
class HandDriver : public Component {
    TRUCK_COMPONENT(HandDriver)
public:
    Vec3 goal{0.2f, 1.2f, 0.45f};
    float weight = 1;
    int calls = 0;
    // Sets position and rotation with the same weight, while the hint keeps full weight. The call
    // count lets the test see in which frames the animator asked for goals.
    void OnAnimatorIK(int) override {
        ++calls;
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKPosition(AvatarIKGoal::RightHand, goal);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKRotation(AvatarIKGoal::RightHand, eulerDegrees(0, 90, 0));
        a->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
        a->SetIKHintPosition(AvatarIKHint::RightElbow, {0.6f, 1.0f, 0});
    }
};
TRUCK_REGISTER(HandDriver) {}

struct Figure {
    GameObject *root, *upper, *lower, *hand;
};

Figure buildDriver(Engine& e) {
    Figure f;
    f.root = e.createObject("Driver");
    f.upper = e.createObject("RightUpperArm", f.root);
    f.upper->transform().setLocalPosition({0.2f, 1.5f, 0});
    f.lower = e.createObject("RightLowerArm", f.upper);
    f.lower->transform().setLocalPosition({0, -0.3f, 0});
    f.hand = e.createObject("RightHand", f.lower);
    f.hand->transform().setLocalPosition({0, -0.28f, 0});
    return f;
}

TEST(AnimatorIk, SolvesTheArmFromGoalsSetInOnAnimatorIK) {
    Engine engine;
    Figure f = buildDriver(engine);
    auto* anim = f.root->AddComponent<Animator>();
    anim->rightUpperArm = f.upper;
    anim->rightLowerArm = f.lower;
    anim->rightHand = f.hand;
    auto* driver = f.root->AddComponent<HandDriver>();
    engine.frame(1 / 60.f);
    EXPECT_EQ(driver->calls, 1);
    EXPECT_NEAR(glm::distance(f.hand->transform().position(), driver->goal), 0, 2e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(f.hand->transform().rotation(), eulerDegrees(0, 90, 0))), 1, 1e-4f);
    // Shoulder and goal both have x 0.2, so an elbow beyond that can come only from bending
    // towards the hint at x 0.6.
    EXPECT_GT(f.lower->transform().position().x, 0.2f) << "the elbow bends out towards its hint";

    // Every frame starts again from the rest pose: a moving goal is followed
    // exactly, and a weight of zero puts the arm back at rest.
    driver->goal = {0.1f, 1.1f, 0.3f};
    engine.frame(1 / 60.f);
    EXPECT_NEAR(glm::distance(f.hand->transform().position(), driver->goal), 0, 2e-3f);
    driver->weight = 0;
    engine.frame(1 / 60.f);
    EXPECT_NEAR(glm::distance(f.hand->transform().position(), Vec3(0.2f, 0.92f, 0)), 0, 1e-4f);

    // A disabled animator calls no IK handler and leaves the pose.
    anim->setEnabled(false);
    engine.frame(1 / 60.f);
    // Three frames ran with the animator enabled, the zero-weight one included; the fourth must
    // add no call.
    EXPECT_EQ(driver->calls, 3);
}

TEST(AnimatorParameters, DeclaredBoolsHoldValuesAndUnknownOnesWarnOnce) {
    Engine engine;
    auto* anim = engine.createObject("Driver")->AddComponent<Animator>();
    anim->boolParameters = {"leftOpen", "rightOpen"};
    anim->SetBool("rightOpen", true);
    EXPECT_TRUE(anim->GetBool("rightOpen"));
    EXPECT_FALSE(anim->GetBool("leftOpen"));
    anim->SetBool("rightOpen", false);
    EXPECT_FALSE(anim->GetBool("rightOpen"));
    LogCapture log;
    // Differs from the declared name only in its first letter, so the lookup must respect case.
    // Two writes and one read of the unknown name may leave just one warning.
    anim->SetBool("RightOpen", true);
    anim->SetBool("RightOpen", true);
    EXPECT_FALSE(anim->GetBool("RightOpen"));
    EXPECT_EQ(log.count("parameter 'RightOpen' does not exist"), 1);
}

TEST(AnimatorClip, WipersSwingOutAndBackWhileEnabledAndHoldWhenDisabled) {
    Engine engine;
    GameObject* wipers = engine.createObject("Wipers");
    GameObject* arm = engine.createObject("WiperL", wipers);
    // A tilted rest pose shows that the clip swings relative to where the arm started, not from
    // zero.
    arm->transform().setLocalEulerAngles({0, 0, 10});
    auto* anim = wipers->AddComponent<Animator>();
    anim->clipTargets = {arm};
    anim->clipAxis = {0, 0, 1};
    anim->clipAngle = 90;
    anim->clipPeriod = 1;
    const Quat rest = arm->transform().localRotation();
    auto swingAngle = [&] {
        // Removing the rest rotation leaves the swing alone. glm::angle gives its size without a
        // direction.
        const Quat d = glm::inverse(rest) * arm->transform().localRotation();
        return glm::degrees(glm::angle(d));
    };
    // The steps run on from one another: after 15, 30, 45 and 60 frames the arm has finished one
    // full period of a second.
    struct Step {
        int frames;
        float angle;
    } steps[] = {{15, 45}, {15, 90}, {15, 45}, {15, 0}};  // quarter periods at 60 frames a second
    for (const Step& s : steps) {
        for (int i = 0; i < s.frames; ++i) engine.frame(1 / 60.f);
        EXPECT_NEAR(swingAngle(), s.angle, 0.05f) << "after " << s.frames << " more frames";
    }
    // A quarter of the second period brings the arm to 45 degrees, in mid-swing, where a clip that
    // kept running would show at once.
    for (int i = 0; i < 15; ++i) engine.frame(1 / 60.f);
    anim->setEnabled(false);
    const float held = swingAngle();
    for (int i = 0; i < 20; ++i) engine.frame(1 / 60.f);
    EXPECT_NEAR(swingAngle(), held, 1e-4f);
    EXPECT_NEAR(held, 45, 0.05f);
    // Time scale 0 holds the clip too.
    anim->setEnabled(true);
    // The clip is enabled again at the held angle, so this also checks that enabling it does not
    // send the arm back to rest.
    engine.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) engine.frame(1 / 60.f);
    EXPECT_NEAR(swingAngle(), held, 1e-4f);
}

}  // namespace
}  // namespace platform
