// An engine is one run: what a run sets (the game's singletons, the values
// the scenes hand each other) is seen by no other engine, whether that
// engine comes after it or runs beside it, and a new run in the same engine
// starts again from the first values.
#include <gtest/gtest.h>

#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelection.h"
#include "menus/UpgradeHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/MiniMapController.h"
#include "progress/GameEnums.h"
#include "truck/GearImage.h"
#include "ui/Toast.h"

using namespace platform;
using namespace game;

namespace {

// What one run leaves behind: a value in every kind of run-wide slot.
struct RunMarks {
    int level, car, truck, vehicle;
    GearImage* gear = nullptr;
    Toast* toast = nullptr;

    void leave(Engine& engine) {
        LevelSelection::levelToLoad = level;
        CarSelectionHandler::carIndex = car;
        UpgradeHandler::truckIndex = truck;
        GameEnums::currentVehicleNum = vehicle;
        MiniMapController::mapObjects->push_back(MapObject{});
        gear = engine.createObject("Gear")->AddComponent<GearImage>();  // its Awake names it the instance
        toast = engine.createObject("Toast")->AddComponent<Toast>();
    }
    // Every slot holds this run's marks.
    void expectSeen() const {
        EXPECT_EQ(LevelSelection::levelToLoad, level);
        EXPECT_EQ(CarSelectionHandler::carIndex, car);
        EXPECT_EQ(UpgradeHandler::truckIndex, truck);
        EXPECT_EQ(GameEnums::currentVehicleNum, vehicle);
        EXPECT_EQ(MiniMapController::mapObjects->size(), 1u);
        EXPECT_EQ(GearImage::instance.get(), gear);
        EXPECT_EQ(Toast::instance.get(), toast);
    }
};

// Every slot as a run that set nothing finds it.
void expectFirstValues(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(LevelSelection::levelToLoad, 0);
    EXPECT_EQ(CarSelectionHandler::carIndex, 0);
    EXPECT_EQ(UpgradeHandler::truckIndex, 0);
    EXPECT_EQ(GameEnums::currentVehicleNum, 1);
    EXPECT_TRUE(MiniMapController::mapObjects->empty());
    EXPECT_FALSE(GearImage::instance);
    EXPECT_FALSE(Toast::instance);
}

}  // namespace

TEST(EngineOwnership, ARunsValuesAndSingletonsEndWithItsEngine) {
    {
        Engine first;
        RunMarks marks{5, 2, 3, 4};
        marks.leave(first);
        marks.expectSeen();
    }
    Engine second;
    expectFirstValues("the engine made after the first");
}

TEST(EngineOwnership, EnginesSideBySideSeeOnlyTheirOwnRun) {
    Engine a;
    RunMarks inA{5, 2, 3, 4};
    inA.leave(a);
    Engine b;  // current from here on
    expectFirstValues("a new engine beside one whose run set everything");
    RunMarks inB{7, 1, 6, 9};
    inB.leave(b);
    {
        Engine::CurrentScope back(a);
        SCOPED_TRACE("back in the first engine");
        inA.expectSeen();
    }
    SCOPED_TRACE("in the second engine again");
    inB.expectSeen();
    a.frame(1.0f / 60.0f);  // a frame of the other engine runs as its own
    inB.expectSeen();
}

TEST(EngineOwnership, ANewRunInTheSameEngineStartsFromTheFirstValues) {
    Engine engine;
    RunMarks marks{5, 2, 3, 4};
    marks.leave(engine);
    engine.endRun();
    expectFirstValues("after endRun");
}
