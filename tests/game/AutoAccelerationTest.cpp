// The autopilot: the limit's steps between 60 and the truck's top speed + 5,
// the speed text, the accelerator held only in forward gear, the top speed
// held at 0 while off, and the per-frame state line.
#include "TruckSystemsScene.h"

#include "truck/AutoAcceleration.h"

namespace trucksystems {
namespace {

class AutoAccelerationTest : public TruckSystemsScene {
protected:
    // The engine start shows the autopilot button, which carries the
    // autopilot: it wakes with the placed truck's top speed.
    void openWithTopSpeed(float topSpeed) {
        open();
        vehicle().maxspeed = topSpeed;
        vehicle().StartEngine();
        frames(1);
        ASSERT_TRUE(AutoAcceleration::instance);
    }
    AutoAcceleration& autopilot() const { return *AutoAcceleration::instance; }
    std::string speedText() const { return comp<Text>("/Canvas/AutoPilotPanel/Speed").text; }
    Color toggleTint() const { return comp<Image>("/Canvas/AutoPilotPanel/Toggle").color; }
};

TEST_F(AutoAccelerationTest, TheLimitStepsByFiveFromSixtyToTheTopSpeedPlusFive) {
    openWithTopSpeed(100);
    EXPECT_EQ(autopilot().maximumSpeed, 100.0f);
    autopilot().AutoPilotBtnClicked();
    EXPECT_TRUE(autopilot().autoPilot);
    EXPECT_EQ(vehicle().maxspeed, 60.0f);
    EXPECT_EQ(speedText(), "60\n KM/H") << "the toggle leaves the text alone";

    for (float want = 65; want <= 105; want += 5) {
        autopilot().IncreaseSpeed();
        EXPECT_EQ(vehicle().maxspeed, want);
        EXPECT_EQ(autopilot().SpeedLimit, want);
    }
    EXPECT_EQ(speedText(), "105\n KM/H");
    autopilot().IncreaseSpeed();  // 105 is above the top speed: refused
    EXPECT_EQ(vehicle().maxspeed, 105.0f);
    EXPECT_EQ(speedText(), "105\n KM/H");

    while (vehicle().maxspeed > 65) autopilot().DecreaseSpeed();
    EXPECT_EQ(speedText(), "65\n KM/H");
    autopilot().DecreaseSpeed();
    EXPECT_EQ(vehicle().maxspeed, 60.0f);
    autopilot().DecreaseSpeed();  // never below the minimum
    EXPECT_EQ(vehicle().maxspeed, 60.0f);
    EXPECT_EQ(speedText(), "60\n KM/H");

    autopilot().AutoPilotBtnClicked();  // off: the limit restarts at 60 too
    EXPECT_FALSE(autopilot().autoPilot);
    EXPECT_EQ(vehicle().maxspeed, 60.0f);
}

TEST_F(AutoAccelerationTest, OnItHoldsTheAcceleratorOnlyInDriveOffTheTruckHasItsOwnTopSpeed) {
    struct Case {
        const char* name;
        bool on;
        int direction;
        float gasAfter;
        const char* line;
    };
    const Case cases[] = {
        {"on, forward", true, 1, 1.0f, "Autopilot::Truedirection::1"},
        {"on, reverse", true, -1, 0.3f, "Autopilot::Truedirection::-1"},
        {"off, forward", false, 1, 0.3f, "Autopilot::Falsedirection::1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        openWithTopSpeed(100);
        if (k.on) autopilot().AutoPilotBtnClicked();
        autopilot().IncreaseSpeed();
        vehicle().direction = k.direction;
        for (int i = 0; i < 3; ++i) {
            vehicle().gasInput = 0.3f;  // the player's own pedal, every frame
            log.clear();
            frames(1);
            EXPECT_EQ(vehicle().gasInput, k.gasAfter);
            EXPECT_EQ(vehicle().maxspeed, k.on ? 65.0f : 100.0f);
            EXPECT_TRUE(log.containsLine(k.line));
            EXPECT_EQ(toggleTint(), k.on ? Color(0, 1, 0, 1) : Color::white());
        }
    }
}

// Switched off, the autopilot lets go of the accelerator it held: the
// player's pedals write it only while used, so it would otherwise stay at
// full and the truck keep gaining speed. The top speed comes back as well.
TEST_F(AutoAccelerationTest, SwitchedOffItReleasesTheAcceleratorItHeld) {
    openWithTopSpeed(100);
    autopilot().AutoPilotBtnClicked();
    frames(3);
    ASSERT_EQ(vehicle().gasInput, 1.0f);
    autopilot().AutoPilotBtnClicked();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_EQ(vehicle().gasInput, 0.0f);
        EXPECT_EQ(vehicle().maxspeed, 100.0f);
    }
    vehicle().gasInput = 0.4f;  // the player's pedal still works afterwards
    frames(1);
    EXPECT_EQ(vehicle().gasInput, 0.4f);
}

TEST_F(AutoAccelerationTest, EachActivationTakesTheTopSpeedAfresh) {
    openWithTopSpeed(100);
    vehicle().KillEngine();  // hides the button, and the autopilot with it
    frames(1);
    vehicle().maxspeed = 80;
    vehicle().StartEngine();
    frames(1);
    EXPECT_EQ(autopilot().maximumSpeed, 80.0f);
}

}  // namespace
}  // namespace trucksystems
