// The driver's hands in the cab view: the hand targets at wheel angles in
// the bands that matter (75, -75, 240), the wheel easing towards eight times
// the front wheel's angle and back to 0, and the animator given the targets.
#include "TruckSystemsScene.h"

#include "platform/render/Animator.h"
#include "truck/hands.h"

namespace trucksystems {
namespace {

class HandsTest : public TruckSystemsScene {
protected:
    // The cab view, so the cab and its driver are awake.
    void openCabView() {
        open();
        VehicleCamera& cam = vehicleCamera();
        cam.hoodCamera = &truckPart("HoodCamera");
        cam.cameraMode = VehicleCamera::CameraMode::FPS;
        frames(2);
        ASSERT_TRUE(truckPart("Cab").activeInHierarchy());
        driver = truckPart("Cab/Driver").GetComponent<hands>();
        ASSERT_TRUE(driver && driver->started());
    }
    GameObject& target(const std::string& name) const { return truckPart("Cab/Targets/" + name); }
    Transform& targets() const { return truckPart("Cab/Targets").transform(); }
    Animator& anim() const { return *truckPart("Cab/Driver").GetComponent<Animator>(); }

    // Holds the wheel angle where it is for one frame (no time passes).
    void holdAt(float a) {
        driver->steerangle = a;
        vehicle().steerInput = 0;
        Time::setTimeScale(0);
        frames(1);
        Time::setTimeScale(1);
    }
    static void expectPose(const Transform& t, const Vec3& pos, const Quat& rot, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_LT(glm::distance(t.position(), pos), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(glm::normalize(t.rotation()), glm::normalize(rot))), 0.99999f);
    }
    static void expectLocal(const Transform& t, const Vec3& pos, const Quat& rot, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_LT(glm::distance(t.localPosition(), pos), 2e-4f);
        EXPECT_GT(std::abs(glm::dot(t.localRotation(), glm::normalize(rot))), 0.99999f);
    }
    // The live target's world pose at rest, turned at the wrist by w.
    std::pair<Vec3, Quat> restWorld(bool right, float w) const {
        const Quat rest = right ? driver->rightHandDefaulRot : driver->leftHandDefaulRot;
        const Vec3 pos = right ? driver->rightHandDefaultPos : driver->leftHandDefaultPos;
        const Quat local = rest * (right ? eulerDegrees(-w, 0, w / 2) : eulerDegrees(-w, 0, -w / 2));
        const Vec3 localPos = pos + Vec3((right ? -0.0013f : 0.0013f) * w, 0, 0);
        return {targets().TransformPoint(localPos), targets().rotation() * local};
    }
    static Quat nlerp(const Quat& a, Quat b, float f) {
        if (glm::dot(a, b) < 0) b = -b;
        return glm::normalize(a * (1 - f) + b * f);
    }

    hands* driver = nullptr;
};

TEST_F(HandsTest, AtPlus75TheRightHandIsHalfWayToR2AndAtMinus75TheLeftHandMirrorsIt) {
    struct Case {
        float a;
        bool rightMoves;  // the hand blending towards its second point
    };
    for (const Case& k : {Case{75, true}, Case{-75, false}}) {
        SCOPED_TRACE(k.a);
        engine.unloadScene();
        openCabView();
        holdAt(k.a);
        const bool right = k.rightMoves;
        // The moving hand: half-way from its rest target to its point 2, open.
        auto [restPos, restRot] = restWorld(right, 0);
        const Transform& p2 = target(right ? "R2" : "L2").transform();
        expectPose(target(right ? "R1" : "L1").transform(), restPos + (p2.position() - restPos) * 0.5f,
                   nlerp(restRot, p2.rotation(), 0.5f), "moving hand");
        EXPECT_TRUE(anim().GetBool(right ? "rightOpen" : "leftOpen"));
        // The other hand stays closed at its rest target, wrist turned by 35.
        auto [otherPos, otherRot] = restWorld(!right, 35);
        expectPose(target(right ? "L1" : "R1").transform(), otherPos, otherRot, "other hand");
        EXPECT_FALSE(anim().GetBool(right ? "leftOpen" : "rightOpen"));
    }
}

TEST_F(HandsTest, SteeringHeldAt30DegreesEasesTheWheelTo240AndLettingGoBringsItBack) {
    openCabView();
    const Quat wheelRest = driver->rot;
    vehicle().steerAngle = 30;
    vehicle().steerInput = 1;
    float previous = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        ASSERT_GE(driver->steerangle, previous) << "eases up without overshoot";
        previous = driver->steerangle;
    }
    ASSERT_NEAR(vehicle().frontLeftSteerAngle(), 30.0f, 1e-3f);
    const float a = driver->steerangle;
    EXPECT_NEAR(a, 240.0f, 0.05f);
    expectLocal(truckPart("Cab/SteeringWheel").transform(), truckPart("Cab/SteeringWheel").transform().localPosition(),
                wheelRest * eulerDegrees(0, a, 0), "wheel model");

    // Right hand: R3's rest pose turned by (-20, 0, 10) and moved 0.026 along z.
    expectLocal(target("R1").transform(), driver->rightHandDefaultPos3 + Vec3(0, 0, 0.026f),
                driver->rightHandDefaulRot3 * eulerDegrees(-20, 0, 10), "right hand");
    // Left hand: at L5, which sits at its own rest pose.
    expectLocal(target("L5").transform(), driver->leftHandDefaultPos5, driver->leftHandDefaulRot5, "L5");
    expectPose(target("L1").transform(), target("L5").transform().position(), target("L5").transform().rotation(),
               "left hand");
    EXPECT_FALSE(anim().GetBool("rightOpen"));
    EXPECT_FALSE(anim().GetBool("leftOpen"));

    // The animator is given the live targets with full weight.
    EXPECT_EQ(anim().GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_LT(glm::distance(anim().GetIKPosition(AvatarIKGoal::RightHand), target("R1").transform().position()), 1e-4f);
    EXPECT_LT(glm::distance(anim().GetIKPosition(AvatarIKGoal::LeftHand), target("L1").transform().position()), 1e-4f);

    vehicle().steerInput = 0;
    frames(1);
    EXPECT_NEAR(driver->steerangle, a * (1 - 2 * kFrame), 1e-3f) << "eases back by 2 x frame time per frame";
    seconds(6);
    EXPECT_NEAR(driver->steerangle, 0.0f, 0.01f);
    auto [rPos, rRot] = restWorld(true, 0);
    auto [lPos, lRot] = restWorld(false, 0);
    expectPose(target("R1").transform(), rPos, rRot, "right hand back at rest");
    expectPose(target("L1").transform(), lPos, lRot, "left hand back at rest");
}

}  // namespace
}  // namespace trucksystems
