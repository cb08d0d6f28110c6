// Engine start and kill, fuel use, and the hooks around them.
#include "TruckScene.h"

using namespace vehicle_test;

TEST_F(TruckScene, FuelFallsOnlyWhileRunningFasterWhenRevvingAndNeverBelowZero) {
    spawnTruck();
    // The spawn has already run 30 frames to settle, so this level is read from a standing truck
    // whose engine has not been started. The comparison is exact: any use at all fails it.
    const float full = vc->fuelTank;
    seconds(5);
    EXPECT_EQ(vc->fuelTank, full) << "engine off: no fuel used";

    startEngine();
    float before = vc->fuelTank;
    seconds(5);
    float idle = before - vc->fuelTank;
    EXPECT_GT(idle, 0.0f);

    vc->NGear = true;  // rev in neutral, standing still
    vc->gasInput = 1;
    // The first second on the gas is left out, so the five seconds measured next hold revving
    // alone and compare fairly with the five seconds at idle.
    seconds(1);
    before = vc->fuelTank;
    seconds(5);
    float revving = before - vc->fuelTank;
    EXPECT_GT(revving, 2.0f * idle);

    // The tank is cut to a remnant that runs out within the three seconds. The level must then be
    // exactly 0, so the last step may not carry it below, and the later second checks that it
    // stays there.
    vc->fuelTank = 0.01f;
    seconds(3);
    EXPECT_EQ(vc->fuelTank, 0.0f);
    EXPECT_FALSE(vc->engineRunning) << "the engine stops on an empty tank";
    EXPECT_EQ(vc->fuelInput, 0.0f);
    seconds(1);
    EXPECT_EQ(vc->fuelTank, 0.0f);
}

TEST_F(TruckScene, KillStopsTheEngineAndItsThrottleAlsoDuringTheCrank) {
    spawnTruck();
    startEngine();
    vc->gasInput = 1;
    frames(5);
    EXPECT_GT(vc->fuelInput, 0.0f);
    vc->KillEngine();
    EXPECT_EQ(vc->fuelInput, 0.0f);
    EXPECT_FALSE(vc->engineRunning);
    frames(5);
    EXPECT_EQ(vc->fuelInput, 0.0f) << "gas alone does not reach a dead engine";

    vc->StartEngine();
    // Half the start delay passes, then the kill comes. The wait after it is longer than the whole
    // delay, so a start still pending from the first call would have shown itself by the check.
    seconds(vc->engineStartDelay * 0.5f);
    EXPECT_FALSE(vc->engineRunning) << "still cranking";
    vc->KillEngine();
    seconds(vc->engineStartDelay + 0.5f);
    EXPECT_FALSE(vc->engineRunning) << "a kill during the crank wins";

    // The same call starts a stopped engine and kills a running one. The start needs the delay to
    // pass, while the kill shows at once, with no frame in between.
    vc->KillOrStartEngine();
    seconds(vc->engineStartDelay + 0.1f);
    EXPECT_TRUE(vc->engineRunning);
    vc->KillOrStartEngine();
    EXPECT_FALSE(vc->engineRunning);
}

TEST_F(TruckScene, HooksWrapStartAndKillAndBindTheWheels) {
    std::vector<std::string> calls;
    VehicleController* bound = nullptr;
    VehicleHooks& h = VehicleHooks::get();
    h.engineStart = [&](VehicleController&, const std::function<void()>& own) {
        calls.push_back("start:before");
        own();
        calls.push_back("start:after");
    };
    h.engineKill = [&](VehicleController& v, const std::function<void()>& own) {
        own();
        calls.push_back(v.engineRunning ? "kill:running" : "kill:stopped");
    };
    int bindings = 0;
    // The lambda holds bound by reference. It is still null while the truck spawns, so the hook
    // answers null for all six wheels, and only later calls would get vc.
    h.wheelBinding = [&](VehicleWheel&) {
        ++bindings;
        return bound;
    };
    spawnTruck();
    bound = vc;
    EXPECT_EQ(bindings, 6);
    EXPECT_EQ(vc->wheels().size(), 6u) << "no bound controller from the hook: the wheels fall back to their parents'";
    // The second start comes while the first is still cranking. It goes through the hook too,
    // which is why the expected list has two start pairs before the single kill.
    vc->StartEngine();
    vc->StartEngine();
    seconds(vc->engineStartDelay + 0.1f);
    EXPECT_TRUE(vc->engineRunning);
    vc->KillEngine();
    std::vector<std::string> expected{"start:before", "start:after", "start:before", "start:after", "kill:stopped"};
    EXPECT_EQ(calls, expected);
}
