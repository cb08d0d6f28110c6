// The game's hooks on the vehicle platform: which collisions cost health and
// play a crash sound, the two-position camera cycle with and without a hood
// camera, the cab interior following the camera mode, the dashboard's
// autopilot button and the gear slider's drive/reverse image.
#include "TruckSystemsScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/DashboardButton.h"
#include "truck/DamageController.h"

namespace trucksystems {
namespace {

using Mode = VehicleCamera::CameraMode;

// Adds to the shared truck scene a made-up wall collision, fed straight to the vehicle, and two
// checks of which view is showing.
class CameraDashboardHooksTest : public TruckSystemsScene {
protected:
    // What physics reports when the truck's chassis hits the wall.
    Collision hitWall(float speed) const {
        Collision c;
        GameObject& wall = at("/Level1/Wall");
        c.gameObject = &wall;
        c.collider = wall.GetComponent<Collider>();
        c.relativeSpeed = speed;
        CollisionContact contact;
        // The contact is told from the truck's side: its own chassis collider first, the wall's as
        // the other.
        contact.thisCollider = truckPart("Chassis").GetComponent<Collider>();
        contact.otherCollider = c.collider;
        c.contacts.push_back(contact);
        return c;
    }
    // Gives null when the truck has no CrashSound child, which the collision test counts as
    // silence.
    AudioSource* crashSound() const {
        GameObject* g = truck().findChild("CrashSound");
        return g ? g->GetComponent<AudioSource>() : nullptr;
    }
    // Cab, body and canvas overlay must all agree. This is not the opposite of outsideView: a
    // half-switched view fails both.
    bool driverView() const {
        return truckPart("Cab").activeSelf() && !truckPart("Body").activeSelf() && active("/Canvas/DriverView");
    }
    bool outsideView() const {
        return !truckPart("Cab").activeSelf() && truckPart("Body").activeSelf() && !active("/Canvas/DriverView");
    }
};

TEST_F(CameraDashboardHooksTest, OnlyQualifyingCollisionsPlayACrashAndCostHealth) {
    struct Case {
        const char* name;
        float speed;
        int damageFilter;
        bool contact;
        bool counts;
    };
    // The filter is a bit mask of layers. -1 has every bit set and lets all layers through, while
    // ~(1 << 8) clears bit 8 alone, the wall's layer. A speed of exactly 5 still counts, 4.9 does
    // not.
    const Case cases[] = {
        {"hard hit", 8, -1, true, true},
        {"at the minimum force", 5, -1, true, true},
        {"below the minimum force", 4.9f, -1, true, false},
        {"wall outside the damage layers", 8, ~(1 << 8), true, false},
        {"no contact point", 8, -1, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new scene for each case brings health back to 10 and drops any crash sound left by the
        // case before.
        engine.unloadScene();
        open();
        vehicle().damageFilter = k.damageFilter;
        Collision c = hitWall(k.speed);
        if (!k.contact) c.contacts.clear();
        vehicle().OnCollisionEnter(c);
        // A counted hit takes 3 from the starting 10; the same hit repeated below leaves 4, so
        // there is no pause in which further hits are free.
        EXPECT_EQ(DamageController::instance->totalDamage, k.counts ? 7.0f : 10.0f);
        AudioSource* sound = crashSound();
        EXPECT_EQ(sound != nullptr && sound->isPlaying(), k.counts);
        if (k.counts) {
            // Either clip may have been chosen, so the check accepts both.
            const std::string clip = sound->clip->path;
            EXPECT_TRUE(clip == "audio/crash_1.wav" || clip == "audio/crash_2.wav") << clip;
            vehicle().OnCollisionEnter(c);
            EXPECT_EQ(DamageController::instance->totalDamage, 4.0f) << "every qualifying collision counts once";
        }
    }
}

TEST_F(CameraDashboardHooksTest, TheCameraButtonCyclesBetweenThirdPersonAndTheDriverView) {
    struct Case {
        const char* name;
        bool hood;
        bool useHood;
        int startCount;
        std::vector<Mode> modes;  // after each press
        int clicksPerPress;
    };
    // Count 0 is third person and 1 the driver view. From 0 a press gives 1, the next wraps to 0;
    // from -1 the first press gives 0, so third person comes first. Without a usable hood camera
    // the driver position is passed over within the same press, which ends on 0 again and clicks
    // twice.
    const Case cases[] = {
        {"hood camera", true, true, 0, {Mode::FPS, Mode::TPS, Mode::FPS, Mode::TPS}, 1},
        {"no hood camera", false, true, 0, {Mode::TPS, Mode::TPS, Mode::TPS}, 2},
        {"hood mode off", true, false, 0, {Mode::TPS, Mode::TPS}, 2},
        {"count left at -1", true, true, -1, {Mode::TPS, Mode::FPS}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        open();
        VehicleCamera& cam = vehicleCamera();
        // Set after loading and only for cases that have a hood camera, so the others run with
        // what the scene file gives.
        if (k.hood) cam.hoodCamera = &truckPart("HoodCamera");
        cam.useHoodCameraMode = k.useHood;
        cam.cameraSwitchCount = k.startCount;
        cam.cameraMode = Mode::TOP;  // the cycle always lands on one of its two positions
        for (size_t i = 0; i < k.modes.size(); ++i) {
            SCOPED_TRACE(i);
            const int before = clicks();
            // Cleared before each press, so finding it true afterwards proves that this press
            // turned it on.
            cam.useOrbitInTPSCameraMode = false;
            cam.ChangeCamera();
            EXPECT_EQ(clicks() - before, k.clicksPerPress);
            EXPECT_EQ(cam.cameraMode, k.modes[i]);
            if (k.modes[i] == Mode::TPS) {
                EXPECT_EQ(cam.cameraSwitchCount, 0);
                EXPECT_TRUE(cam.useOrbitInTPSCameraMode);
            } else {
                EXPECT_EQ(cam.cameraSwitchCount, 1);
                // Entering the driver view places the camera through the coupling's preset.
                const Transform& point = truckPart("CamPosForDriverView").transform();
                EXPECT_LT(glm::distance(at("/VehicleCamera/Camera").transform().position(), point.position()), 1e-4f);
            }
            // ChangeCamera sets the mode; the cab, body and overlay are read after a camera step
            // has applied it.
            frames(1);
            EXPECT_TRUE(k.modes[i] == Mode::FPS ? driverView() : outsideView());
        }
    }
}

TEST_F(CameraDashboardHooksTest, TheCameraModeOverrulesAnyOtherViewChangeEveryFrame) {
    open();
    VehicleCamera& cam = vehicleCamera();
    // FPS is the one mode that shows the cab; the other four all count as outside views.
    for (Mode mode : {Mode::TPS, Mode::FIXED, Mode::TOP, Mode::CINEMATIC, Mode::FPS}) {
        SCOPED_TRACE(int(mode));
        cam.cameraMode = mode;
        frames(1);
        const bool inside = mode == Mode::FPS;
        // Someone else flips the view; the next camera step puts it back.
        truckPart("Cab").SetActive(!inside);
        // Cab and body are now both the reverse of what the mode asks for, so the check after the
        // next frame can pass only if that frame set them again.
        truckPart("Body").SetActive(inside);
        frames(1);
        EXPECT_TRUE(inside ? driverView() : outsideView());
    }
}

TEST_F(CameraDashboardHooksTest, TheAutopilotButtonOpensItsPanelAndOtherButtonsKeepTheirOwnWork) {
    open();
    vehicle().StartEngine();  // shows the autopilot button, which wakes the autopilot
    frames(1);
    ASSERT_TRUE(active("/Canvas/AutoAccelBtn"));
    EXPECT_FALSE(active("/Canvas/AutoPilotPanel"));
    comp<DashboardButton>("/Canvas/AutoAccelBtn").OnClicked();
    EXPECT_TRUE(active("/Canvas/AutoPilotPanel"));

    // The state is read first because the test does not rely on the lights starting off; the press
    // only has to flip them.
    const bool lights = vehicle().lowBeamHeadLightsOn;
    comp<DashboardButton>("/Canvas/Headlights").OnClicked();
    EXPECT_NE(vehicle().lowBeamHeadLightsOn, lights);
}

TEST_F(CameraDashboardHooksTest, TheGearSliderSetsTheGearboxAndTheDriveReverseImage) {
    open();
    DashboardButton& slider = comp<DashboardButton>("/Canvas/GearSlider");
    struct Step {
        float position;
        int gearDirection;
        bool neutral;
        bool driveImage;
        int direction;  // once the gear change has run
    };
    // The expected gear is the slider position rounded up: 0.3 and 0.9 give 1, 1.5 gives 2 and
    // -0.2 gives 0. Gear 0 is drive, 1 neutral and 2 reverse. Neutral keeps both the image and the
    // direction of the gear before it, which is why the fourth step still shows reverse.
    const Step steps[] = {
        {0.3f, 1, true, true, 1},      // neutral: the image stays as it was
        {0.9f, 1, true, true, 1},      // same rounded position: nothing
        {1.5f, 2, false, false, -1},   // reverse
        {0.7f, 1, true, false, -1},    // neutral again: still the reverse image
        {-0.2f, 0, false, true, 1},    // drive
        {0.0f, 0, false, true, 1},     // same position: nothing
    };
    EXPECT_FALSE(vehicle().semiAutomaticGear);
    // This has to come before the steps: the first real move turns semiAutomaticGear on and it
    // stays on, so a move without effect could not be told apart later.
    slider.OnGearSliderMoved(0.0f);
    EXPECT_FALSE(vehicle().semiAutomaticGear) << "the starting position changes nothing";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.position);
        slider.OnGearSliderMoved(s.position);
        EXPECT_EQ(slider.gearDirection, s.gearDirection);
        EXPECT_TRUE(vehicle().semiAutomaticGear);
        EXPECT_EQ(vehicle().NGear, s.neutral);
        EXPECT_EQ(active("/Canvas/Gear/D"), s.driveImage);
        EXPECT_EQ(active("/Canvas/Gear/R"), !s.driveImage);
        // The gear number, neutral flag and images change at once, but the direction only after
        // the shifting delay; the extra 0.05 s carries the test safely past it.
        seconds(vehicle().gearShiftingDelay + 0.05f);
        EXPECT_EQ(vehicle().direction, s.direction);
    }
}

}  // namespace
}  // namespace trucksystems
