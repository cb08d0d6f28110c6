// An engine is one run: what a run sets (the game's singletons, the values
// the scenes hand each other, the platform's services: input, hooks, layer
// table, ad service, asset caches) is seen by no other engine, whether that
// engine comes after it or runs beside it, and a new run in the same engine
// starts again from the first values.
#include <gtest/gtest.h>

#include <memory>

#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelection.h"
#include "menus/UpgradeHandler.h"
#include "platform/core/Engine.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Font.h"
#include "platform/render/MeshSpec.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleHooks.h"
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

// What one engine's services hold after it was used.
struct ServiceMarks {
    int assetLoads = 0;
    std::shared_ptr<void> asset;
    Font* font = nullptr;
    MeshPtr box;

    void leave() {
        Input::state().pressKey("w");
        Input::state().setAxisOverride("Horizontal", 0.5f);
        PhysicsLayers::setIgnoreCollision(13, 14);
        VehicleHooks::get().changeCamera = [](VehicleCamera&) { return true; };
        AdService::instance().setAppPauseOnFullScreenAd(true);
        asset = loadAsset();
        font = FontLibrary::get("");
        std::string error;
        MeshSpec spec;
        spec.kind = MeshSpec::Kind::Box;
        box = spec.build(error);
        AudioClipCache::shared().get("audio/no-such-clip.wav");
    }
    std::shared_ptr<void> loadAsset() {
        std::string error;
        return Resources::asset("ownership-test", "a", [this](const std::string&, std::string&) {
            ++assetLoads;
            return std::make_shared<int>(assetLoads);
        }, error);
    }
    void expectSeen() {
        EXPECT_TRUE(Input::key("w"));
        EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f);
        EXPECT_FALSE(PhysicsLayers::collides(13, 14));
        EXPECT_TRUE(VehicleHooks::get().changeCamera);
        EXPECT_TRUE(AdService::instance().appPauseOnFullScreenAd());
        EXPECT_EQ(loadAsset(), asset) << "a cached asset is loaded once per engine";
        EXPECT_EQ(FontLibrary::get(""), font);
        EXPECT_EQ(AudioClipCache::shared().size(), 1u);
    }
};

void expectFreshServices(ServiceMarks& other, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_FALSE(Input::key("w"));
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.0f);
    EXPECT_TRUE(PhysicsLayers::collides(13, 14));
    EXPECT_FALSE(VehicleHooks::get().changeCamera);
    EXPECT_FALSE(AdService::instance().appPauseOnFullScreenAd());
    EXPECT_EQ(AudioClipCache::shared().size(), 0u);
    const int loadsBefore = other.assetLoads;
    std::shared_ptr<void> mine = other.loadAsset();
    EXPECT_EQ(other.assetLoads, loadsBefore + 1) << "this engine's cache has not seen the asset";
    EXPECT_NE(mine, other.asset);
    if (other.font) {  // the other engine's font is alive: this one has its own
        Font* f = FontLibrary::get("");
        EXPECT_NE(f, nullptr);
        EXPECT_NE(f, other.font);
    }
    std::string error;
    MeshSpec spec;
    spec.kind = MeshSpec::Kind::Box;
    EXPECT_NE(spec.build(error), other.box) << "a primitive mesh is shared within one engine only";
}

}  // namespace

TEST(EngineOwnership, PlatformServicesBelongToOneEngine) {
    ServiceMarks first;
    {
        Engine a;
        first.leave();
        first.expectSeen();
        first.font = nullptr;  // ends with its engine
        first.box.reset();
    }
    {
        Engine b;
        expectFreshServices(first, "the engine made after the first");
    }
    Engine a;
    ServiceMarks inA;
    inA.leave();
    Engine b;
    expectFreshServices(inA, "an engine beside a used one");
    ServiceMarks inB;
    inB.leave();
    Engine::CurrentScope back(a);
    inA.expectSeen();
}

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
