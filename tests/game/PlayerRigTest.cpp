// The truck rig (mirror cameras, driver's view, control) and the follow
// camera.
#include "PlayScene.h"

#include "platform/render/Camera.h"
#include "play/FollowPlayerCam.h"

namespace gametest {
namespace {

// Checks the truck's rig through its mirror cameras, the swap between body and cab, and the
// handing over of control, then the separate camera that follows the truck. Each test opens the
// play scene first and reaches the rig through PlayerManager's static instance, which is set only
// once the scene is open. The two camera helpers read the components' own enabled flags, so they
// also work while the rig object is inactive. They are not opposites: with one camera on and one
// off both return false, so a half-done toggle fails either check.
bool camerasOn(GameObject& rig) {
    return rig.child(0)->GetComponent<Camera>()->enabled() && rig.child(1)->GetComponent<Camera>()->enabled();
}
bool camerasOff(GameObject& rig) {
    return !rig.child(0)->GetComponent<Camera>()->enabled() && !rig.child(1)->GetComponent<Camera>()->enabled();
}

TEST_F(PlayScene, OnlyThePlacedTruckRegistersItsRig) {
    open();
    ASSERT_TRUE(PlayerManager::_instance);
    // Compares addresses, so an instance registered by a different truck object would fail even if
    // it were set up alike.
    EXPECT_EQ(&PlayerManager::_instance->gameObject(), &truck());
    EXPECT_EQ(PlayerManager::_instance->trailerAttachPosition, Vec3(0, -1.4f, -5));
}

TEST_F(PlayScene, TheMirrorButtonTogglesTheFrameAndBothCameras) {
    open();
    frames(1);
    GameObject& rig = *PlayerManager::_instance->mirror;
    EXPECT_FALSE(rig.activeSelf()) << "the mirror starts off";
    EXPECT_TRUE(camerasOff(rig));

    gm->MirrorBtnClicked();
    EXPECT_TRUE(active("/Canvas/Mirror"));
    EXPECT_TRUE(rig.activeSelf());
    EXPECT_TRUE(camerasOn(rig));

    gm->MirrorBtnClicked();
    EXPECT_FALSE(active("/Canvas/Mirror"));
    EXPECT_FALSE(rig.activeSelf());
    EXPECT_TRUE(camerasOff(rig));
}

TEST_F(PlayScene, TheDriverViewSwapsTheBodyForTheCabAndShowsTheOverlay) {
    open();
    frames(1);
    PlayerManager& rig = *PlayerManager::_instance;
    for (int call = 0; call < 2; ++call) {  // called every camera frame: repeats change nothing
        rig.EnableDriverView();
        EXPECT_FALSE(rig.truckBody->activeSelf());
        EXPECT_TRUE(rig.truckDriverViewObj->activeSelf());
        EXPECT_TRUE(active("/Canvas/DriverView"));
    }
    for (int call = 0; call < 2; ++call) {
        rig.DisableDriverView();
        EXPECT_TRUE(rig.truckBody->activeSelf());
        EXPECT_FALSE(rig.truckDriverViewObj->activeSelf());
        EXPECT_FALSE(active("/Canvas/DriverView"));
    }
}

TEST_F(PlayScene, StopTruckTakesControlAwayAndStartTruckGivesItBack) {
    open();
    frames(1);
    // Starts from a pressed brake, so the 0 read after StopTruck shows that the call released it.
    vehicle().brakeInput = 0.7f;
    PlayerManager::_instance->StopTruck();
    EXPECT_FALSE(vehicle().canControl);
    EXPECT_EQ(vehicle().brakeInput, 0);
    PlayerManager::_instance->StartTruck();
    EXPECT_TRUE(vehicle().canControl);
}

TEST_F(PlayScene, TheFollowerKeepsItsHeightAndTurnsWithTheTruckAtAPitchOfFortyFive) {
    open();
    GameObject& cam = *obj("/FollowCam");
    seconds(0.4f);
    EXPECT_FALSE(cam.GetComponent<FollowPlayerCam>()->following());
    EXPECT_EQ(cam.transform().position(), Vec3(0, 30, 0)) << "idle for its first half second";
    // Brings the total to 0.6 s, past the half second of idling.
    seconds(0.2f);
    ASSERT_TRUE(cam.GetComponent<FollowPlayerCam>()->following());

    struct Pose {
        Vec3 at;
        float yaw;
    };
    // The truck's height varies from 0.8 to 12 m while the camera must stay at 30, so a camera
    // that added the truck's height would fail.
    for (const Pose& p : {Pose{{120, 0.8f, 40}, 30}, Pose{{140, 12, -30}, 120}, Pose{{-50, 3, 5}, 300}}) {
        SCOPED_TRACE(p.yaw);
        body().setKinematic(true);  // hold the pose for the check
        truck().transform().setPositionAndRotation(p.at, eulerDegrees(0, p.yaw, 0));
        frames(1);
        // Read back after the frame, so the camera is compared with where the truck really is and
        // not with the pose asked for.
        const Vec3 truckAt = truck().transform().position();
        const Vec3 camAt = cam.transform().position();
        EXPECT_NEAR(camAt.x, truckAt.x, 1e-3);
        EXPECT_NEAR(camAt.z, truckAt.z, 1e-3);
        EXPECT_FLOAT_EQ(camAt.y, 30);
        const Vec3 e = cam.transform().eulerAngles();
        EXPECT_NEAR(e.x, 45, 1e-3);
        EXPECT_NEAR(e.y, p.yaw, 1e-3);
        // Folds the roll around zero, since a tiny negative angle can read as almost 360: 359.9995
        // + 180 leaves 179.9995 after the fmod, and taking 180 off gives -0.0005.
        EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3);
    }
}

}  // namespace
}  // namespace gametest
