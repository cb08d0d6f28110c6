// Trailer coupling: the uncoupled trailer at start, the coupling timeline
// (tint, snap, coming alive, camera pulled back), which tags couple, a
// second pass through the volume, detaching, and the cargo's saved places.
#include "TruckSystemsScene.h"

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleCameraConfig.h"
#include "play/PlayerManager.h"

namespace trucksystems {
namespace {

// The tests build the scene with open(), call the coupling rig directly or hand it a volume's
// collider, then step frames and read back the trailer, its joint, its crates and the camera. The
// trailer accessors go through TrailerTrigger::_instance and the trailer it holds, so they work
// only once open() has run. What the handler does at once is checked before another frame runs;
// what it schedules is checked after stepping past the delay.
class TrailerTriggerTest : public TruckSystemsScene {
protected:
    TrailerTrigger& coupling() const { return *TrailerTrigger::_instance; }
    // Held by the rig, so it is found wherever coupling has moved it.
    GameObject& trailer() const { return *coupling().truckTrailer; }
    Rigidbody& trailerBody() const { return *trailer().GetComponent<Rigidbody>(); }
    ConfigurableJoint& joint() const { return *trailer().GetComponent<ConfigurableJoint>(); }
    Image& tint() const { return comp<Image>("/Canvas/Tint"); }
    // Crates are numbered from 1 to match the level text: crateObj(1) looks up "Cargo/Crate1"
    // under the trailer. Only 1 and 2 exist, and the lookup's result is dereferenced straight
    // away, so no other index may be passed.
    GameObject& crateObj(int i) const { return *trailer().findChild("Cargo/Crate" + std::to_string(i)); }
    Rigidbody& crate(int i) const { return *crateObj(i).GetComponent<Rigidbody>(); }
    // Calls the handler itself instead of driving the truck into the volume, so a test picks the
    // exact moment of contact and needs no physics step.
    void enter(const std::string& volume) { coupling().OnTriggerEnter(comp<Collider>("/Level1/" + volume)); }
    // trailerAttached alone would not do here, because it stays true after DetachTrailer(); the
    // body must also be free and the joint tied to the truck.
    bool alive() const {
        return coupling().trailerAttached && !trailerBody().kinematic() && joint().connectedBody == &truckBody();
    }
};

TEST_F(TrailerTriggerTest, TheTrailerStandsUncoupledFromOneSecondAfterStart) {
    open();
    EXPECT_TRUE(trailerBody().kinematic()) << "inert from the moment the rig wakes";
    EXPECT_TRUE(trailer().findChild("Wheels")->activeSelf()) << "as the scene set them, for the first second";
    seconds(1.0f);
    EXPECT_FALSE(trailer().GetComponent<TrailerController>()->enabled());
    EXPECT_FALSE(joint().connectedBody);
    EXPECT_FALSE(trailer().findChild("Wheels")->activeSelf());
    EXPECT_FALSE(trailer().findChild("Lights")->activeSelf());
    EXPECT_FALSE(coupling().trailerAttached);
    // The truck template gives the rig no camera path, and the mirror rig carries two more
    // cameras, so this checks that the rig settled on the right one.
    EXPECT_EQ(coupling().cameraObject(), &at("/VehicleCamera/Camera"));
}

TEST_F(TrailerTriggerTest, CouplingFlashesSnapsAndBringsTheTrailerAliveOneSecondLater) {
    open();
    // Goes past the uncoupling due one second after start, so the contact below begins from an
    // inert trailer.
    seconds(1.5f);  // uncoupled
    const Vec3 before = at("/VehicleCamera/Camera").transform().position();
    enter("CouplingVolume");
    EXPECT_TRUE(log.containsLine("col>>>>CouplingVolume"));
    EXPECT_TRUE(log.containsLine("tintbg fadein"));
    EXPECT_TRUE(active("/Canvas/Tint")) << "the tint shows at once";
    EXPECT_EQ(trailer().parent(), &truck());
    EXPECT_EQ(trailer().transform().localPosition(), PlayerManager::_instance->trailerAttachPosition);
    EXPECT_EQ(trailer().transform().localRotation(), Quat(1, 0, 0, 0));
    EXPECT_FALSE(active("/Level1/Arrow"));
    EXPECT_TRUE(trailerBody().kinematic()) << "rides rigidly until it comes alive";

    const double contact = now();
    // -1 stands for "not seen yet". If an event never happens the value stays -1 and the
    // EXPECT_NEAR below fails.
    double tintGone = -1, cameAlive = -1;
    float alphaAt01 = -1;
    while (now() - contact < 1.2) {
        frames(1);
        const double t = now() - contact;
        // Half a frame either side of 0.1 s picks out a single frame, the sixth (6/60 = 0.1), even
        // when the summed time is slightly off.
        if (std::abs(t - 0.1) < 0.5 * kFrame) alphaAt01 = tint().alpha;
        if (tintGone < 0 && !active("/Canvas/Tint")) tintGone = t;
        if (cameAlive < 0 && alive()) cameAlive = t;
    }
    // At 0.1 s a 0.2 s fade is half done, so the alpha should lie around the middle; the bounds
    // only rule out a tint that jumps to full or has not started.
    EXPECT_GT(alphaAt01, 0.2f) << "fading in over 0.2 s";
    EXPECT_LT(alphaAt01, 0.8f);
    // State is only sampled after whole frames, so an event can be seen up to one frame late.
    EXPECT_NEAR(tintGone, 0.5, kFrame + 1e-4);
    EXPECT_NEAR(cameAlive, 1.0, kFrame + 1e-4);

    EXPECT_TRUE(trailer().GetComponent<TrailerController>()->enabled());
    EXPECT_TRUE(trailer().findChild("Wheels")->activeInHierarchy());
    EXPECT_TRUE(trailer().findChild("Wheels/AL")->GetComponent<WheelCollider>()->enabled());
    EXPECT_TRUE(trailer().findChild("Wheels/AR")->GetComponent<WheelCollider>()->enabled());
    EXPECT_TRUE(trailer().findChild("Lights")->activeInHierarchy());
    EXPECT_EQ(trailer().parent(), &truck()) << "it stays a child of the truck";
    // The level text makes both crates kinematic, so finding them free shows that coming alive
    // released them.
    EXPECT_FALSE(crate(1).kinematic());
    EXPECT_FALSE(crate(2).kinematic());

    const auto& settings = *truck().GetComponent<VehicleCameraConfig>();
    EXPECT_FALSE(settings.automatic);
    EXPECT_EQ(settings.distance, 100.0f);
    EXPECT_EQ(settings.height, 25.0f);
    EXPECT_NE(at("/VehicleCamera/Camera").transform().position(), before);
}

TEST_F(TrailerTriggerTest, OnlyTheExactTagCouples) {
    struct Case {
        const char* volume;
        bool couples;
    };
    const Case cases[] = {
        {"CouplingVolume", true},
        {"LowerCaseVolume", false},
        {"UpperCaseVolume", false},
        {"UntaggedVolume", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.volume);
        // Every case gets a new scene, since coupling reparents the trailer and hides the arrow,
        // which would spoil the next case.
        engine.unloadScene();
        open();
        enter(k.volume);
        // The trailer starts under Level1, so having the truck as its parent can only come from
        // coupling.
        EXPECT_EQ(trailer().parent() == &truck(), k.couples);
        EXPECT_EQ(active("/Canvas/Tint"), k.couples);
        EXPECT_EQ(log.contains("col>>>>"), k.couples);
        // Waits past the one-second delay, so a wrong tag that merely coupled late would also be
        // caught.
        seconds(1.2f);
        EXPECT_EQ(coupling().trailerAttached, k.couples);
        EXPECT_EQ(active("/Level1/Arrow"), !k.couples);
    }
}

TEST_F(TrailerTriggerTest, ASecondPassResnapsTheTrailerAndSchedulesItsComingAliveAgain) {
    open();
    enter("CouplingVolume");
    seconds(0.6f);
    trailer().transform().setLocalPosition(Vec3(3, 0, -9));  // knocked out of place
    enter("CouplingVolume");
    EXPECT_EQ(trailer().transform().localPosition(), PlayerManager::_instance->trailerAttachPosition);
    EXPECT_EQ(log.count("col>>>>CouplingVolume"), 2);
    // That makes 1.1 s since the first contact, past its call at 1.0 s, but only 0.5 s since the
    // second, whose call is due at 1.6 s on the same clock.
    seconds(0.5f);
    EXPECT_TRUE(alive()) << "the first call still comes due";
    EXPECT_TRUE(coupling().IsInvoking("EnableOriginalTrailer")) << "and a second is pending";
}

TEST_F(TrailerTriggerTest, DetachingLeavesTheTrailerInertAtTheTopLevelWhereItStood) {
    open();
    enter("CouplingVolume");
    seconds(1.2f);
    const Vec3 where = trailer().transform().position();
    coupling().DetachTrailer();
    EXPECT_EQ(trailer().parent(), nullptr);
    EXPECT_LT(glm::distance(trailer().transform().position(), where), 1e-4f);
    EXPECT_TRUE(trailerBody().kinematic());
    EXPECT_FALSE(joint().connectedBody);
    EXPECT_FALSE(trailer().GetComponent<TrailerController>()->enabled());
    EXPECT_FALSE(trailer().findChild("Wheels")->activeSelf());
    EXPECT_FALSE(trailer().findChild("Lights")->activeSelf());
    EXPECT_TRUE(coupling().trailerAttached) << "detaching does not clear it";
}

TEST_F(TrailerTriggerTest, SavedCargoPlacesAreOneUnitUpAndRestoreExactly) {
    open();
    GameObject& c1 = crateObj(1);
    GameObject& c2 = crateObj(2);
    // No frame runs after open() in this test, so physics cannot move a crate between a call and
    // the check that follows it.
    coupling().ResetGoodsPosition();  // nothing saved yet: nothing moves
    EXPECT_EQ(c1.transform().localPosition(), Vec3(0, 0.75f, 1));
    EXPECT_EQ(log.errorCount(), 0);

    // Only the first crate is moved. The second keeps its scene place, so the saved heights
    // differ: 0.5 + 1 = 1.5 for the first and 0.75 + 1 = 1.75 for the second.
    c1.transform().setLocalPosition(Vec3(2, 0.5f, -3));
    c1.transform().setLocalRotation(eulerDegrees(0, 40, 0));
    const Quat turned = c1.transform().localRotation();
    coupling().SaveGoodsPosition();
    EXPECT_TRUE(log.containsLine("InitgoodsPosition__" + toText(Vec3(2, 1.5f, -3))));
    EXPECT_TRUE(log.containsLine("InitgoodsPosition__" + toText(Vec3(0, 1.75f, -1))));
    EXPECT_TRUE(log.containsLine("InitgoodsRotation__" + toText(turned)));

    // Both crates are moved off their saved places so the reset has something to undo, and the
    // second is set free to show whether a reset freezes it.
    c1.transform().setLocalPosition(Vec3(9, 9, 9));
    c1.transform().setLocalRotation(Quat(1, 0, 0, 0));
    c2.transform().setLocalPosition(Vec3(-4, 0, 0));
    crate(2).setKinematic(false);
    coupling().ResetGoodsPosition();
    EXPECT_EQ(c1.transform().localPosition(), Vec3(2, 1.5f, -3));
    // The dot product of two unit quaternions is 1 when they are equal. No abs() is taken, so the
    // sign has to come back as saved too.
    EXPECT_GT(glm::dot(c1.transform().localRotation(), turned), 0.999999f);
    EXPECT_EQ(c2.transform().localPosition(), Vec3(0, 1.75f, -1));
    EXPECT_TRUE(log.containsLine("Pos After Reset" + toText(Vec3(2, 1.5f, -3))));
    EXPECT_TRUE(log.containsLine("Rotation After Reset" + toText(c1.transform().localRotation())));
    EXPECT_FALSE(crate(2).kinematic()) << "a reset leaves the bodies' state alone";

    coupling().FreezGoodsValues();
    EXPECT_TRUE(crate(1).kinematic() && crate(2).kinematic());
    coupling().UnFreezGoodsValues();
    EXPECT_FALSE(crate(1).kinematic() || crate(2).kinematic());
}

TEST_F(TrailerTriggerTest, WithoutCargoEveryCargoStepDoesNothingAndCouplingStillWorks) {
    open();
    // Emptied only after open(), so the rig has already started with two crates and must cope with
    // the list shrinking under it.
    coupling().goodsToTransport.clear();
    coupling().SaveGoodsPosition();
    coupling().ResetGoodsPosition();
    coupling().FreezGoodsValues();
    coupling().UnFreezGoodsValues();
    enter("CouplingVolume");
    seconds(1.2f);
    EXPECT_TRUE(alive());
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(TrailerTriggerTest, CameraPresetsCopyTheirPointsPose) {
    open();
    GameObject& cam = at("/VehicleCamera/Camera");
    struct Case {
        const char* point;
        void (TrailerTrigger::*preset)();
    };
    for (const Case& k : {Case{"CamPosForDriverView", &TrailerTrigger::CamPosForDriverView},
                          Case{"CamThirdPos", &TrailerTrigger::SetCameraThirdPos}}) {
        SCOPED_TRACE(k.point);
        (coupling().*k.preset)();
        const Transform& p = truckPart(k.point).transform();
        EXPECT_LT(glm::distance(cam.transform().position(), p.position()), 1e-4f);
        // q and -q are the same rotation, so the absolute value is compared; either sign of the
        // camera's quaternion passes.
        EXPECT_GT(std::abs(glm::dot(cam.transform().rotation(), p.rotation())), 0.99999f);
    }
}

}  // namespace
}  // namespace trucksystems
