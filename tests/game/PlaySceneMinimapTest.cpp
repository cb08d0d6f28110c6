// The real play scene with level 1: the HUD's minimap is wired to its
// camera and the truck, level 1's stops and trailer show on it as they come
// near, and the level's route markers stay out of sight.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/MiniMapController.h"
#include "progress/GameEnums.h"

using namespace platform;
using namespace game;

namespace {

// Loads the real play scene for each test, runs it frame by frame at 60 fps and compares the
// shared list of map entries with the live scene objects. The list, the vehicle hooks and the
// level choice are global and outlive the engine, so SetUp resets them before the load and
// TearDown clears the first two again. Each test then runs 0.1 s before it looks anything up,
// which lets the loaded objects start and register.
class PlaySceneMinimap : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;

    void SetUp() override {
        VehicleHooks::get().clear();
        MiniMapController::mapObjects->clear();
        LevelSelection::levelToLoad = 1;
        GameEnums::currentVehicleNum = 0;
        GameEnums::setHelp(1);
        ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    }
    void TearDown() override {
        VehicleHooks::get().clear();
        MiniMapController::mapObjects->clear();
    }
    // Rounds to whole frames, so 0.1 s gives 6 and 3 s gives 180; plain truncation could lose a
    // frame when the product falls just under a whole number.
    void seconds(float s) {
        for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Throws on a wrong path instead of returning null, so the test fails with the path in its
    // message and callers can use the reference at once.
    GameObject& find(const std::string& path) {
        GameObject* g = engine.findByPath(path);
        if (!g) throw MissingReference(path);
        return *g;
    }
    // Gives the first entry whose owner still exists and bears the name, or null. The pointer
    // leads into the shared list, so use it before entries come or go.
    const MapObject* entryFor(const std::string& name) const {
        for (const MapObject& e : MiniMapController::mapObjects.value())
            if (e.owner && e.owner->name() == name) return &e;
        return nullptr;
    }
};

TEST_F(PlaySceneMinimap, LevelOnesPlacesShowOnTheMapAsTheTruckComesNear) {
    seconds(0.1f);
    GameObject& panel = find("/Canvas/HUD/Minimap/Map");
    auto* map = panel.GetComponent<MiniMapController>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(GameManager::instance && GameManager::instance->myTruck);
    EXPECT_EQ(map->playerPos.get(), GameManager::instance->myTruck.get());

    // A set hides duplicates; the count of 6 in the next test is what would show an entry
    // registered twice.
    std::set<std::string> owners;
    for (const MapObject& e : MiniMapController::mapObjects.value()) owners.insert(e.owner->name());
    const std::set<std::string> expected = {"Trailer", "PetrolPumpTrigger", "RestaurantTrigger", "HotelTrigger",
                                            "PoliceCheckingTrigger", "FinishTrigger"};
    EXPECT_EQ(owners, expected);
    for (const MapObject& e : MiniMapController::mapObjects.value()) {
        EXPECT_FALSE(e.icon->gameObject().activeInHierarchy()) << e.owner->name() << " is far from the spawn point";
    }

    // Beside the trailer, 6 m to its left and 10 m behind it, heading the
    // way it faces: up the map is ahead, so its icon is up and to the right
    // of the pointer, on a view 60 m across.
    seconds(1);  // the map camera's rig has found the truck
    GameObject& trailer = find("/Levels/Level1/Trailer");
    GameObject& truck = *GameManager::instance->myTruck;
    const Vec3 t = trailer.transform().position();
    // The truck keeps its own height, and zero rotation makes +z ahead and +x right, so the
    // trailer lies 6 m right and 10 m ahead.
    truck.transform().setPositionAndRotation({t.x - 6, truck.transform().position().y, t.z - 10}, eulerDegrees(0, 0, 0));
    // Leftover speed would carry the truck off the measured spot during the next six frames.
    truck.GetComponent<Rigidbody>()->setVelocity(Vec3(0));
    seconds(0.1f);
    const MapObject* e = entryFor("Trailer");
    ASSERT_NE(e, nullptr);
    GameObject& icon = e->icon->gameObject();
    ASSERT_TRUE(icon.activeInHierarchy());
    EXPECT_EQ(icon.parent(), &panel);
    const auto* rt = panel.GetComponent<RectTransform>();
    const Vec3 p = icon.transform().position();
    const Vec2 local = rt->screenToLocal({p.x, p.y});
    const Rect r = rt->rect();
    // The position is taken as a share of the panel, whatever its size or pivot: 0.5 + 6/60 = 0.6
    // across and 0.5 + 10/60 = 0.667 up. The 0.02 tolerance is 1.2 m on the ground.
    EXPECT_NEAR((local.x - r.x) / r.w, 0.5f + 6.0f / 60, 0.02f);
    EXPECT_NEAR((local.y - r.y) / r.h, 0.5f + 10.0f / 60, 0.02f);
    EXPECT_FALSE(entryFor("FinishTrigger")->icon->gameObject().activeInHierarchy());
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

TEST_F(PlaySceneMinimap, ASecondVisitStartsWithTheSameEntriesAndNoneLeftOver) {
    seconds(0.1f);
    const size_t first = MiniMapController::mapObjects->size();
    // Fixes the count first, so the comparison after the reload cannot pass with two empty lists.
    ASSERT_EQ(first, 6u);
    // Retry loads the play scene again over the running one.
    ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
    seconds(0.1f);
    EXPECT_EQ(MiniMapController::mapObjects->size(), first);
    for (const MapObject& e : MiniMapController::mapObjects.value()) {
        ASSERT_TRUE(e.owner && e.icon);
        // Both loads use the same object names, so only descent from the live Level1 tells a new
        // owner from an old one.
        EXPECT_TRUE(e.owner->isChildOf(engine.findByPath("/Levels/Level1")));
    }
    EXPECT_FALSE(log.contains("dropped a map icon")) << "the old scene's objects removed themselves";
}

TEST_F(PlaySceneMinimap, RouteMarkersAreHiddenInPlayAndSwitchedOffAfterThreeSeconds) {
    seconds(0.1f);
    GameObject& route = find("/Levels/Level1/Route");
    // The lower bound also keeps the loop below from passing on an empty route.
    ASSERT_GE(route.childCount(), 19u);
    for (const auto& m : route.children()) {
        SCOPED_TRACE(m->name());
        EXPECT_EQ(m->tag(), "Waypoint");
        const auto* mesh = m->GetComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->enabled());
    }
    EXPECT_TRUE(route.activeInHierarchy());
    // Makes 3.1 s in all, just past the switch-off.
    seconds(3);
    EXPECT_FALSE(route.activeInHierarchy());
    EXPECT_TRUE(find("/Levels/Level1").activeInHierarchy()) << "only the markers go";
}

}  // namespace
