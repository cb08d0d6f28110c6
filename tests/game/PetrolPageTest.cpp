// The petrol page says how full the tank is under the refill's price, so a
// tank a litre short offered a refill for "$2" does not read as an empty
// one, and a price of $0 comes with "already full"; it also says that the
// clock keeps running. None of it changes the fuel or the refill.
#include <gtest/gtest.h>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "progress/GameEnums.h"
#include "truck/FuelManager.h"
#include "truck/TankLevelLine.h"

using namespace platform;
using namespace game;

TEST(PetrolPage, TheTankLineAgreesWithThePrice) {
    struct Case {
        float fuel;
        const char* line;
    };
    // A 62 L tank at $100 a tankful: the price rounds to $0 from 61.7 L up.
    const Case cases[] = {
        {62, "Your tank is already full"},
        {61.75f, "Your tank is already full"},
        {61.6f, "Nearly full: 61 of 62 L in the tank"},  // "$1": never "62 of 62"
        {60.8f, "Nearly full: 60 of 62 L in the tank"},  // "$2", the tester's tank
        {56, "Nearly full: 56 of 62 L in the tank"},
        {55.5f, "55 of 62 L in the tank"},
        {20, "20 of 62 L in the tank"},
        {0, "0 of 62 L in the tank"},
    };
    for (const Case& c : cases) {
        const float cost = FuelManager::priceOf(100, 62, c.fuel);
        EXPECT_EQ(TankLevelLine::text(c.fuel, 62, cost), c.line) << c.fuel << " L, priced $" << FuelManager::costText(cost);
    }
    EXPECT_EQ(TankLevelLine::text(0, 0, 100), "") << "the tank not read yet: nothing to tell";
}

TEST(PetrolPage, TheShippedPageTellsTheTankAndTheClockAsThePumpOpensIt) {
    Engine engine;
    LevelSelection::levelToLoad = 1;
    GameEnums::currentVehicleNum = 0;
    GameEnums::setHelp(1);
    ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    auto frames = [&](int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f); };
    frames(70);  // the fuel is tracked from a second into the level
    FuelManager* fuel = FuelManager::instance.get();
    ASSERT_TRUE(fuel && fuel->tracking());
    VehicleController& truck = *GameManager::instance->myTruck->GetComponent<VehicleController>();
    GameObject* page = engine.findByPath("/Canvas/Pages/PetrolPage");
    ASSERT_NE(page, nullptr);
    auto text = [&](const char* path) { return engine.findByPath(path)->GetComponent<Text>()->text; };
    const char* kLine = "/Canvas/Pages/PetrolPage/Panel/Offer/TankLevel";
    const char* kNote = "/Canvas/Pages/PetrolPage/Panel/ClockNote";

    struct Case {
        float fuel;
        const char* price;
        const char* line;
    };
    const Case cases[] = {{62, "$0", "Your tank is already full"},
                          {60.8f, "$2", "Nearly full: 60 of 62 L in the tank"},
                          {20, "$68", "20 of 62 L in the tank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        truck.fuelTank = c.fuel;
        frames(1);
        // As the pump's stop routine opens it: the page, then the price.
        page->SetActive(true);
        fuel->CalculatingFuelCost();
        EXPECT_EQ(text("/Canvas/Pages/PetrolPage/Panel/Offer/Price"), c.price);
        EXPECT_EQ(text(kLine), c.line) << "as soon as the page is up";
        frames(1);
        EXPECT_EQ(text(kLine), c.line);
        EXPECT_TRUE(engine.findByPath(kNote)->activeInHierarchy());
        fuel->CancelBtnClicked();
        EXPECT_EQ(truck.fuelTank, c.fuel) << "telling changes no fuel";
    }

    // While filling, the note stays and the refill runs its own steps to 62.
    truck.fuelTank = 60.8f;
    frames(1);
    page->SetActive(true);
    fuel->CalculatingFuelCost();
    fuel->FillFuel_yesBtnClicked();
    EXPECT_TRUE(engine.findByPath(kNote)->activeInHierarchy());
    frames(20);
    EXPECT_FALSE(fuel->filling());
    EXPECT_EQ(truck.fuelTank, 62.0f);
    EXPECT_EQ(text("/Canvas/Pages/PetrolPage/Panel/Filling/TankFull"), "The tank is full!");
}
