// The game's part of the engine start and kill, and the wheels binding to
// the placed truck.
#include "PlayScene.h"

#include "platform/physics/WheelCollider.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/VehicleWheel.h"
#include "truck/EngineHooks.h"
#include "ui/ButtonHighLightScript.h"

namespace gametest {
namespace {

// The tests call StartEngine, KillEngine and KillOrStartEngine on the placed truck's controller
// and look at what changes around it: HUD objects, the level clock, the start button's pulse, the
// click and the vibration log. The effects are not symmetric, since a kill hides the cruise
// control button but leaves the other controls up and the clock running. The last two tests cover
// how a wheel finds its controller, once in the play scene and once in a bare engine with the
// hooks installed by hand.
TEST_F(PlayScene, StartingTheEngineShowsTheDrivingHudAndStartsTheClockEveryTime) {
    open();
    GameObject& button = *obj("/Canvas/StartEngineBtn");
    // The pulse is put on by hand, so that the later check for no tween has something to stop.
    Tween::punchScale(button, Vec3(0.1f), 0.5f).setLoop(LoopMode::loop);
    frames(1);
    ASSERT_TRUE(Tween::isTweening(&button));
    AudioSource& click = *Sound_Manager::_instance->Sound_Button;

    vehicle().StartEngine();
    EXPECT_TRUE(click.isPlaying());
    EXPECT_TRUE(vehicle().engineStarting) << "the platform's own crank runs inside the hook";
    for (const char* shown : {"/Canvas/AutoAccelBtn", "/Canvas/Controls", "/Canvas/RemainingTime", "/Canvas/AllHelp"})
        EXPECT_TRUE(active(shown)) << shown;
    EXPECT_FALSE(active("/Canvas/StartEngineHelp"));
    EXPECT_TRUE(level().startTimer);
    EXPECT_FALSE(Tween::isTweening(&button)) << "the start button stops pulsing";
    EXPECT_EQ(log.count("Vibrate:"), 1);
    seconds(1);
    EXPECT_TRUE(vehicle().engineRunning);

    const float left = level().levelTime;
    // Stopped first, so that a click left over from the first start cannot pass for the second
    // one.
    click.Stop();
    vehicle().StartEngine();
    EXPECT_TRUE(click.isPlaying()) << "the second start clicks again";
    EXPECT_EQ(log.count("Vibrate:"), 2) << "and vibrates again";
    frames(1);
    // Only this frame's 1/60 s may be gone; a start that set the clock anew would give back the
    // second already spent.
    EXPECT_NEAR(level().levelTime, left - 1.0f / 60, 1e-4) << "the running clock goes on untouched";
}

// The start button pulses until the first start and then rests at its own
// size, however far into a beat the start comes, and none begins after it.
class StartButtonPulse : public PlayScene {
protected:
    void startEngineAt(float secondsIn) {
        open();
        GameObject& button = *obj("/Canvas/StartEngineBtn");
        button.AddComponent<game::ButtonHighLightScript>();
        seconds(secondsIn);
        // The pulse is due 2 s in: a start at 2.3 s finds it running, one at 1.0 s finds none yet.
        EXPECT_EQ(Tween::isTweening(&button), secondsIn > 2.0f);
        vehicle().StartEngine();
        EXPECT_FALSE(Tween::isTweening(&button));
        EXPECT_EQ(button.transform().localScale(), Vec3(1, 1, 1));
        // For the start at 1.0 s this runs to 4 s, well past the moment the pulse was due.
        seconds(3);
        EXPECT_FALSE(Tween::isTweening(&button)) << "no pulse begins after the start";
    }
};

TEST_F(StartButtonPulse, StartedMidBeat) { startEngineAt(2.3f); }
TEST_F(StartButtonPulse, StartedBeforeThePulseWasDue) { startEngineAt(1.0f); }

TEST_F(PlayScene, KillingTheEngineHidesOnlyTheCruiseControlButton) {
    open();
    vehicle().StartEngine();
    seconds(1);
    vehicle().gasInput = 1;
    frames(2);
    // Without fuel flowing here, the zero after the kill would prove nothing.
    ASSERT_GT(vehicle().fuelInput, 0);

    for (int kill = 0; kill < 2; ++kill) {  // the second finds the button already hidden
        vehicle().KillEngine();
        EXPECT_FALSE(vehicle().engineRunning);
        EXPECT_EQ(vehicle().fuelInput, 0);
        EXPECT_FALSE(active("/Canvas/AutoAccelBtn"));
        EXPECT_TRUE(active("/Canvas/Controls"));
        EXPECT_TRUE(active("/Canvas/RemainingTime"));
    }
    const float left = level().levelTime;
    seconds(1);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(level().levelTime, left - 1, 0.02f) << "the clock runs on with the engine off";

    // The engine is off after the two kills, so the toggle takes its start side and the button
    // returns.
    vehicle().KillOrStartEngine();  // the dashboard's start button
    EXPECT_TRUE(active("/Canvas/AutoAccelBtn"));
}

TEST_F(PlayScene, EveryWheelBindsToThePlacedTrucksController) {
    open();
    frames(1);
    VehicleController* vc = &vehicle();
    std::vector<VehicleWheel*> wheels = truck().GetComponentsInChildren<VehicleWheel>();
    ASSERT_EQ(wheels.size(), 4u);
    // This wheel is not below the truck, so the child search above cannot find it and it is added
    // by path.
    wheels.push_back(obj("/Level1/Detached/Wheel")->GetComponent<VehicleWheel>());
    for (VehicleWheel* w : wheels) EXPECT_EQ(w->vehicle(), vc) << w->gameObject().path();
    EXPECT_EQ(vc->wheels().size(), 5u) << "a wheel outside the truck's tree binds to it too";
    EXPECT_EQ(log.errorCount(), 0);
    for (auto& l : log.lines()) if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
}

// There is no placed truck here, so the wheel has to reach the controller on its parent, Car.
TEST(EngineHooksWithoutPlayScene, AWheelFallsBackToItsOwnVehicle) {
    Engine engine;
    VehicleHooks::get().clear();
    EngineHooks::install();
    GameObject* car = engine.createObject("Car");
    car->AddComponent<Rigidbody>();
    auto* vc = car->AddComponent<VehicleController>();
    GameObject* wheel = engine.createObject("Wheel", car);
    wheel->AddComponent<WheelCollider>();
    auto* w = wheel->AddComponent<VehicleWheel>();
    engine.frame(1.0f / 60);
    EXPECT_EQ(w->vehicle(), vc);
    VehicleHooks::get().clear();
}

}  // namespace
}  // namespace gametest
