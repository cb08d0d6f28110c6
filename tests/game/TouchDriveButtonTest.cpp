// The on-screen pedals and steering: held through the real pointer routing,
// each writes its input into the player's truck every frame and puts it back
// to rest when let go or hidden under the finger.
#include "ui/UiFixture.h"

#include "platform/vehicle/VehicleController.h"
#include "play/TouchDriveButton.h"

namespace {

using namespace platform;
using game::TouchDriveButton;

class TouchDriveButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The truck stays inactive: only its inputs matter here, and nothing
        // of its own may write them between frames.
        GameObject* truck = engine.createObject("Truck");
        truck->SetActive(false);
        vc = truck->AddComponent<VehicleController>();
        VehicleController::setActivePlayerVehicle(vc);
        controls = widget("Controls", canvas("Canvas"), {0, 0}, {1920, 1080});
        pad = image("Pad", controls, {0, 0}, {200, 200});
        button = pad->AddComponent<TouchDriveButton>();
        frame();
    }
    void TearDown() override { VehicleController::setActivePlayerVehicle(nullptr); }

    const Vec2 kOnPad{960, 540};
    VehicleController* vc = nullptr;
    GameObject *controls = nullptr, *pad = nullptr;
    TouchDriveButton* button = nullptr;
};

TEST_F(TouchDriveButtonTest, EachControlDrivesItsOwnInputWhileHeld) {
    struct Case {
        TouchDriveButton::Input input;
        float gas, brake, steer;
    };
    const Case cases[] = {
        {TouchDriveButton::Input::Gas, 1, 0, 0},
        {TouchDriveButton::Input::Brake, 0, 1, 0},
        {TouchDriveButton::Input::SteerLeft, 0, 0, -1},
        {TouchDriveButton::Input::SteerRight, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.input));
        button->input = c.input;
        pointerDown(kOnPad);
        EXPECT_EQ(vc->gasInput, c.gas);
        EXPECT_EQ(vc->brakeInput, c.brake);
        EXPECT_EQ(vc->steerInput, c.steer);
        pointerUp(kOnPad);
        EXPECT_EQ(vc->gasInput, 0);
        EXPECT_EQ(vc->brakeInput, 0);
        EXPECT_EQ(vc->steerInput, 0);
    }
}

TEST_F(TouchDriveButtonTest, AHeldPedalWinsOverADeviceLettingGoAndEndsWhereverTheFingerLifts) {
    button->amount = 0.8f;
    pointerDown(kOnPad);
    vc->gasInput = 0;  // a keyboard released this frame writes its zero once
    frame();
    EXPECT_FLOAT_EQ(vc->gasInput, 0.8f) << "the next frame of the hold puts the pedal back down";
    pointerMove({10, 10});  // the finger slides off the pedal and stays down
    EXPECT_FLOAT_EQ(vc->gasInput, 0.8f);
    pointerUp({10, 10});
    EXPECT_EQ(vc->gasInput, 0);
}

TEST_F(TouchDriveButtonTest, HidingTheControlsUnderTheFingerReleasesTheInput) {
    pointerDown(kOnPad);
    ASSERT_EQ(vc->gasInput, 1);
    controls->SetActive(false);  // a stop page opens while the pedal is held
    EXPECT_EQ(vc->gasInput, 0);
    frame();
    EXPECT_EQ(vc->gasInput, 0);
    controls->SetActive(true);
    frame();
    EXPECT_EQ(vc->gasInput, 0) << "showing the controls again does not press the pedal";
    EXPECT_FALSE(button->held());
}

TEST_F(TouchDriveButtonTest, APressBeforeTheTruckIsPlacedTakesHoldOnceItIs) {
    VehicleController::setActivePlayerVehicle(nullptr);
    pointerDown(kOnPad);  // nothing to drive yet: no error, nothing written
    EXPECT_EQ(vc->gasInput, 0);
    VehicleController::setActivePlayerVehicle(vc);
    frame();
    EXPECT_EQ(vc->gasInput, 1);
    pointerUp(kOnPad);
    EXPECT_EQ(vc->gasInput, 0);
}

}  // namespace
