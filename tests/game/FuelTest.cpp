// Fuel: the gauge following the tank after the first second, the refill
// price, the refill landing exactly on 62, and the no-fuel page that keeps
// coming back while the tank is empty.
#include "PlayScene.h"

namespace gametest {
namespace {

// The tests write the tank level straight into the vehicle, let frames run and read the outcome
// from FuelManager and the canvas. SetUp opens the scene, so every test begins inside the first
// second, before the tank is followed, and those that need it followed first let more than a
// second pass. A refill is a sequence of its own: the yes button starts it, frames carry it to 62,
// and the close button puts the page back for the next offer.
class Fuel : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        open();
        fuel = FuelManager::instance.get();
        ASSERT_NE(fuel, nullptr);
    }
    Slider& gauge() const { return *obj("/Canvas/FuelGauge")->GetComponent<Slider>(); }
    Slider& fillBar() const { return *obj("/Canvas/NoFuel/Filling/Bar")->GetComponent<Slider>(); }
    std::string costLabel() const { return obj("/Canvas/NoFuel/Prompt/Cost")->GetComponent<Text>()->text; }
    FuelManager* fuel = nullptr;
};

TEST_F(Fuel, TheGaugeWaitsASecondThenFollowsTheTank) {
    vehicle().fuelTank = 0;
    seconds(0.9f);
    EXPECT_EQ(gauge().value(), 62) << "not updated during the first second";
    EXPECT_FALSE(fuel->tracking());
    EXPECT_FALSE(active("/Canvas/NoFuel")) << "an empty tank opens nothing yet";

    vehicle().fuelTank = 40;
    seconds(0.2f);
    EXPECT_TRUE(fuel->tracking());
    EXPECT_TRUE(log.containsLine("Full tank capacity::40"));
    EXPECT_TRUE(log.containsLine("Fuel Amount::62"));
    // The logged capacity is whatever the tank holds at that moment, 40, and it goes on following
    // the tank to 33.5 below, while FuelAmount stays at 62.
    EXPECT_EQ(fuel->FuelAmount, 62);
    vehicle().fuelTank = 33.5f;
    frames(1);
    EXPECT_EQ(gauge().value(), 33.5f);
    EXPECT_EQ(fuel->FullTankCapacity, 33.5f);
}

TEST_F(Fuel, ThePriceIsTheWholeTankPriceTimesTheMissingShareRounded) {
    seconds(1.1f);
    struct Case {
        float fuel;
        const char* label;
    };
    // A whole tank costs 100, so 20 left gives 100 * 42 / 62 = 67.7, shown as 68, and 61.7 left
    // gives 0.48, shown as 0.
    for (const Case& c : {Case{20, "$68"}, Case{31, "$50"}, Case{0, "$100"}, Case{62, "$0"}, Case{61.7f, "$0"}}) {
        SCOPED_TRACE(c.fuel);
        vehicle().fuelTank = c.fuel;
        frames(1);
        log.clear();
        fuel->CalculatingFuelCost();
        EXPECT_EQ(costLabel(), c.label);
        // One past the start of the label skips the "$", which the log line does not have.
        EXPECT_TRUE(log.containsLine(std::string("fuel cost::") + (c.label + 1)));
    }
    // Halves go away from zero, not to the even neighbour.
    EXPECT_EQ(FuelManager::costText(2.5f), "3");
    EXPECT_EQ(FuelManager::costText(50.5f), "51");
}

TEST_F(Fuel, ARefillFromEmptyTakesSixHundredTwentyOneFramesAndLandsOnSixtyTwo) {
    seconds(1.1f);
    vehicle().fuelTank = 0;
    const int coins = GameEnums::TotalCoins();
    obj("/Canvas/NoFuel")->SetActive(true);  // as a pump opens it
    fuel->FillFuel_yesBtnClicked();
    EXPECT_FALSE(active("/Canvas/NoFuel/Prompt"));
    EXPECT_TRUE(active("/Canvas/NoFuel/Filling"));
    int n = 0;
    // The cap ends the loop if the filling never finishes; n is then 700 and the check below
    // fails.
    while (fuel->filling() && n < 700) {
        frames(1);
        ++n;
    }
    // That is about 0.1 a frame, or a little over ten seconds at 60 frames a second.
    EXPECT_EQ(n, 621);
    EXPECT_EQ(fillBar().value(), 62.0f);
    EXPECT_EQ(vehicle().fuelTank, 62.0f);
    EXPECT_TRUE(log.containsLine("tank full"));
    EXPECT_TRUE(active("/Canvas/NoFuel/Filling/TankFull"));
    EXPECT_TRUE(active("/Canvas/NoFuel/Filling/Close"));
    frames(1);
    EXPECT_EQ(gauge().value(), 62.0f);

    fuel->FillFuel_CloseBtnClicked();
    EXPECT_FALSE(active("/Canvas/NoFuel"));
    // The page itself is off by now, so the children's own flags are read to see the state it will
    // open in.
    EXPECT_TRUE(obj("/Canvas/NoFuel/Prompt")->activeSelf()) << "back in its offer state";
    EXPECT_FALSE(obj("/Canvas/NoFuel/Filling")->activeSelf());
    EXPECT_FALSE(obj("/Canvas/NoFuel/Filling/Close")->activeSelf());
    EXPECT_FALSE(obj("/Canvas/NoFuel/Filling/TankFull")->activeSelf());
    EXPECT_EQ(fillBar().value(), 0);
    EXPECT_EQ(GameEnums::TotalCoins(), coins) << "refills cost nothing";
}

TEST_F(Fuel, ARefillFromNearlyFullCompletesOnTheFirstFrame) {
    seconds(1.1f);
    // 61.95 lacks less than one frame's filling and 62 lacks nothing; both must end on 62 exactly,
    // with no overshoot.
    for (float start : {61.95f, 62.0f}) {
        SCOPED_TRACE(start);
        vehicle().fuelTank = start;
        frames(1);
        fuel->FillFuel_yesBtnClicked();
        frames(1);
        EXPECT_FALSE(fuel->filling());
        EXPECT_EQ(vehicle().fuelTank, 62.0f);
        fuel->FillFuel_CloseBtnClicked();
    }
}

TEST_F(Fuel, AnEmptyTankOpensThePageHoldsTheTruckAndTheCancelDoesNotLast) {
    seconds(1.1f);
    vehicle().fuelTank = 0;
    Span held = watch(2.5f, [&] { return body().kinematic(); });
    EXPECT_TRUE(active("/Canvas/NoFuel"));
    EXPECT_EQ(costLabel(), "$100");
    // The 1/60 is the frame that notices the empty tank, and 0.1 s later the truck is held, from
    // about 0.117 s to 2.117 s, two seconds in all.
    EXPECT_NEAR(held.from, 0.1 + 1.0 / 60, 0.02);
    EXPECT_NEAR(held.to, 2.1 + 1.0 / 60, 0.02);
    EXPECT_FALSE(body().kinematic()) << "the page stays, the truck is free";

    fuel->CancelBtnClicked();
    EXPECT_FALSE(active("/Canvas/NoFuel"));
    // Cancelling adds no fuel, so the next check finds the tank empty again and the same delay
    // runs once more.
    Span back = watch(0.5f, [&] { return active("/Canvas/NoFuel"); });
    EXPECT_NEAR(back.from, 0.1 + 1.0 / 60, 0.02) << "the page returns 0.1 s after the check sees the empty tank";
}

TEST_F(Fuel, APumpWithAFullTankShowsAPriceOfNothing) {
    vehicle().StartEngine();
    seconds(1.2f);
    // With the tank full, the empty-tank check cannot be what opens the page, so it has to come
    // from the pump.
    vehicle().fuelTank = 62;
    frames(1);
    enter("V_PetrolPumptrigger");
    seconds(0.2f);
    EXPECT_TRUE(active("/Canvas/NoFuel"));
    EXPECT_EQ(costLabel(), "$0");
}

}  // namespace
}  // namespace gametest
