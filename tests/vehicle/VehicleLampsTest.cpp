// A vehicle's lamps follow its controls: headlamps the headlight switch,
// brake lamps the pedal that opposes the travel (or the handbrake), and
// the indicators flash dark-then-lit on their side, restarting at every
// change of the switch.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLamps.h"

namespace vehicle_test {
namespace {

using namespace platform;
using On = VehicleController::IndicatorsOn;

// A vehicle reduced to a controller and its lamps, with no body, wheels or ground. The tests write
// the controller's fields directly, step a frame and read which lamp objects are active. Each lamp
// is a plain child object, and VehicleLamps sits on a separate child of the same truck and reaches
// them through handles.
struct LampRig : ::testing::Test {
    Engine engine;
    VehicleController* vc = nullptr;
    VehicleLamps* lamps = nullptr;
    GameObject *head = nullptr, *beam = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;

    void SetUp() override {
        GameObject* truck = engine.createObject("Truck");
        vc = truck->AddComponent<VehicleController>();
        auto lamp = [&](const char* name) {
            GameObject* g = engine.createObject(name, truck);
            g->SetActive(true);  // whatever the scene left showing, the lamps start as the controls say
            return g;
        };
        head = lamp("Head");
        beam = lamp("Beam");
        brake = lamp("Brake");
        left = lamp("Left");
        right = lamp("Right");
        GameObject* holder = engine.createObject("Lamps", truck);
        lamps = holder->AddComponent<VehicleLamps>();
        lamps->headLamps = {Handle<GameObject>(head), Handle<GameObject>(beam)};
        lamps->brakeLamps = {Handle<GameObject>(brake)};
        lamps->leftIndicators = {Handle<GameObject>(left)};
        lamps->rightIndicators = {Handle<GameObject>(right)};
        // One frame lets the lamps take on the controller's initial state. The objects were all
        // made active above, so finding them out at the start of a test shows that VehicleLamps
        // switched them off.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_F(LampRig, HeadAndBrakeLampsFollowTheSwitchAndThePedals) {
    EXPECT_FALSE(head->activeSelf()) << "every lamp starts out";
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_FALSE(left->activeSelf());
    // The expected brake state depends on the direction. With direction 1, brake 1 lights the
    // lamps and gas 1 does not; with direction -1 the two pedals swap, so gas 1 lights them and
    // brake 1 leaves them dark. The handbrake lights them without any pedal.
    const struct {
        const char* what;
        bool lights;
        int direction;
        float gas, brake, handbrake;
        bool head, braking;
    } cases[] = {
        {"lights on", true, 1, 0, 0, 0, true, false},
        {"brake pedal going forward", true, 1, 0, 1, 0, true, true},
        {"a light touch of the brake", false, 1, 0, 0.2f, 0, false, true},
        {"accelerating", false, 1, 1, 0, 0, false, false},
        {"the brake pedal drives in reverse", false, -1, 0, 1, 0, false, false},
        {"the accelerator brakes in reverse", false, -1, 1, 0, 0, false, true},
        {"handbrake", false, 1, 0, 0, 1, false, true},
        {"all off", false, 1, 0, 0, 0, false, false},
    };
    // The rows run on one vehicle without a reset, so each row sets all five controls; a field
    // left out would keep its value from the row before. One frame is enough for the lamps to
    // follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vc->lowBeamHeadLightsOn = c.lights;
        vc->direction = c.direction;
        vc->gasInput = c.gas;
        vc->brakeInput = c.brake;
        vc->handbrakeInput = c.handbrake;
        frames(1);
        EXPECT_EQ(head->activeSelf(), c.head);
        EXPECT_EQ(beam->activeSelf(), c.head) << "the beam goes with its lamp";
        EXPECT_EQ(brake->activeSelf(), c.braking);
        // The component's own answer must agree with the lamp objects in every row, so code that
        // asks brakeLit sees the same state as the eye.
        EXPECT_EQ(lamps->brakeLit(), c.braking);
    }
}

TEST_F(LampRig, IndicatorsFlashDarkThenLitOnTheirSideAndRestartAtEverySwitch) {
    // Samples of (seconds since the switch, left lit, right lit) at the
    // default period of 0.7 s.
    const struct {
        On state;
        bool left, right;
    } switches[] = {{On::Left, true, false}, {On::Right, false, true}, {On::All, true, true}};
    // Each switch is made while the previous side is lit, 1.08 s into its flashing. Going from
    // Left to Right must therefore darken the left lamp and hold the right one dark, which shows
    // that the flash restarts and does not carry on in its old phase.
    for (const auto& s : switches) {
        SCOPED_TRACE(int(s.state));
        vc->indicatorsOn = s.state;
        // The frame that sees the new state counts as time zero, and the times below run from it.
        // Half of the 0.7 s period is 0.35 s: 20 frames (0.33 s) are still dark, 24 (0.4 s) lit,
        // 43 (0.72 s) in the next dark half and 65 (1.08 s) lit again.
        frames(1);
        EXPECT_FALSE(left->activeSelf()) << "dark at the switch";
        EXPECT_FALSE(right->activeSelf());
        frames(20);  // 0.33 s
        // Only the left lamp is read here, though for the Right state it is dark at any time.
        EXPECT_FALSE(left->activeSelf());
        frames(4);  // 0.4 s: lit
        EXPECT_EQ(left->activeSelf(), s.left);
        EXPECT_EQ(right->activeSelf(), s.right);
        frames(19);  // 0.72 s: dark again
        EXPECT_FALSE(left->activeSelf());
        EXPECT_FALSE(right->activeSelf());
        frames(22);  // 1.08 s: lit again
        EXPECT_EQ(left->activeSelf(), s.left);
        EXPECT_EQ(right->activeSelf(), s.right);
    }
    vc->indicatorsOn = On::Off;
    // Thirty frames are 0.5 s, which would fall in the lit half of a flash that had restarted, so
    // lamps still flashing after Off would be caught here.
    frames(30);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

}  // namespace
}  // namespace vehicle_test
