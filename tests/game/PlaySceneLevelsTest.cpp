// Every level of the real play scene plays as its own level: picking level
// N wakes /Levels/LevelN alone, the truck stands at that level's spawn
// point and couples to that level's trailer, and the level holds what the
// play scene needs (clock, finish, trailer and its coupling volume, stops,
// route markers). The level map and the level-complete screen know exactly
// the levels the play scene has.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TreeWalk.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleHooks.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/MiniMapController.h"
#include "progress/GameEnums.h"
#include "truck/TrailerTrigger.h"

using namespace platform;
using namespace game;

namespace {

nlohmann::json shippedSceneFile(const std::string& name) {
    std::ifstream in(dataPath("scenes/" + name + ".json"));
    return nlohmann::json::parse(in, nullptr, true, true);
}

// The first component of `type` among the scene's root objects.
nlohmann::json firstRootComponent(const nlohmann::json& scene, const std::string& type) {
    for (const auto& o : scene["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == type) return c;
    return {};
}

// The levels the game ships; the play-scene cases below run one per level.
constexpr int kLevelsInGame = 15;

size_t shippedPlaySceneLevels() { return firstRootComponent(shippedSceneFile("1_PlayArea"), "GameManager")["myLevels"].size(); }

TEST(LevelsInTheGame, TheLevelMapAndTheScoresKnowEveryLevelThePlaySceneHas) {
    const size_t levels = shippedPlaySceneLevels();
    ASSERT_EQ(levels, size_t(kLevelsInGame)) << "a play-scene case per level below";
    const nlohmann::json map = firstRootComponent(shippedSceneFile("0_LevelSelection"), "LevelSelection");
    EXPECT_EQ(map["availableLevels"].get<size_t>(), levels) << "the map offers exactly the levels there are";
    EXPECT_EQ(map["comingSoonImages"].size(), map["levelLockImages"].size());
    const nlohmann::json scores = firstRootComponent(shippedSceneFile("0_LevelComplete"), "LevelComplete")["levelScore"];
    ASSERT_GT(scores.size(), levels) << "a score for every level (position 0 belongs to none)";
    for (size_t n = 1; n <= levels; ++n) {
        EXPECT_GT(scores[n].get<int>(), 0) << "level " << n;
        if (n > 1) {
            EXPECT_GT(scores[n].get<int>(), scores[n - 1].get<int>()) << "a later level scores more";
        }
    }
}

class ShippedPlayScene : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;

    void TearDown() override {
        VehicleHooks::get().clear();
        MiniMapController::mapObjects->clear();
    }
    void play(int level) {
        VehicleHooks::get().clear();
        MiniMapController::mapObjects->clear();
        LevelSelection::levelToLoad = level;
        GameEnums::currentVehicleNum = 0;
        GameEnums::setHelp(1);
        log.clear();
        ASSERT_TRUE(SceneManager::system().loadFileAsScene(dataPath("scenes/1_PlayArea.json"), "1_PlayArea"));
        for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60.0f);
    }
    GameObject* find(const std::string& path) const { return engine.findByPath(path); }
};

class PlaySceneLevels : public ShippedPlayScene, public ::testing::WithParamInterface<int> {};

TEST_P(PlaySceneLevels, WakesAloneWithItsSpawnTrailerAndVolumes) {
    const int n = GetParam();
    ASSERT_LE(size_t(n), shippedPlaySceneLevels());
    play(n);
    const std::string root = "/Levels/Level" + std::to_string(n);
    GameObject* level = find(root);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->myLevels[size_t(n - 1)].get(), level) << "position = level number - 1";
    for (const auto& other : find("/Levels")->children()) {
        EXPECT_EQ(other->activeSelf(), other.get() == level) << other->name();
        if (other.get() != level) {
            EXPECT_TRUE(other->isPlaceholder() && other->childCount() == 0) << other->name() << " is built only when chosen";
        }
    }
    EXPECT_FALSE(level->isPlaceholder());

    LevelManager* clock = LevelManager::instance.get();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(&clock->gameObject(), level);
    EXPECT_GE(clock->levelTime, 240.0f) << "a time allowance a level can be driven in";
    EXPECT_FALSE(clock->startTimer) << "the clock waits for the engine";

    GameObject& truck = *GameManager::instance->myTruck;
    EXPECT_LT(glm::distance(truck.transform().position(), clock->truckSpawnPos->transform().position()), 0.6f);
    EXPECT_EQ(clock->truckSpawnPos.get(), find(root + "/SpawnPoint"));

    // The truck couples to this level's trailer and cargo, not level 1's.
    TrailerTrigger* coupling = truck.GetComponent<TrailerTrigger>();
    ASSERT_NE(coupling, nullptr);
    EXPECT_EQ(coupling->truckTrailer.get(), find(root + "/Trailer"));
    EXPECT_EQ(coupling->wheelColliderObject.get(), find(root + "/Trailer/Wheels"));
    EXPECT_EQ(coupling->arrowObj.get(), find(root + "/GuideArrow"));
    // Its loose cargo (a flatbed's crates; a box van or a tanker has none).
    const GameObject* cargo = find(root + "/Trailer/Cargo");
    EXPECT_EQ(coupling->goodsToTransport.size(), cargo ? cargo->childCount() : 0u);
    for (const auto& crate : coupling->goodsToTransport) EXPECT_TRUE(crate->activeInHierarchy());

    // The tagged volumes the truck drives into: one finish and one coupling
    // spot, rain and a map stage on some levels (at most one each), and at
    // least two stops.
    std::multiset<std::string> tags;
    for (const auto& child : level->children())
        if (child->GetComponent<Collider>() && child->GetComponent<Collider>()->isTrigger) tags.insert(child->tag());
    for (const char* tag : {"FinishTrigger", "TrailerTrigger"}) EXPECT_EQ(tags.count(tag), 1u) << tag;
    for (const char* tag : {"RainTrigger", "LoadNextMapTrigger"}) EXPECT_LE(tags.count(tag), 1u) << tag;
    int stops = 0;
    for (const char* tag : {"PetrolPumptrigger", "RestaurantTrigger", "HotelTrigger", "PoliceCheckingTrigger"})
        stops += int(tags.count(tag));
    EXPECT_GE(stops, 2);
    // From level 2 on, a crossing with signals and traffic.
    if (n >= 2) {
        EXPECT_NE(find(root + "/Traffic"), nullptr) << "a crossing with traffic";
    }
    ASSERT_NE(find(root + "/Route"), nullptr);
    EXPECT_GE(find(root + "/Route")->childCount(), 10u) << "route markers";

    // A truck driven in anywhere under the petrol station's roof, on the road
    // side of the pump island, is served: the lane's corners (in the station's
    // own frame: the road edge at z = 0, the canopy's ends at x = +-13 and
    // z = 3 inside them, the island's kerb from z = 11.7) lie in the pump's volume.
    GameObject* station = nullptr;
    forEachInTree(*level, [&](GameObject& g) { if (g.name() == "PetrolStation") station = &g; });
    GameObject* pump = find(root + "/PetrolPumpTrigger");
    if (station || pump) {
        ASSERT_TRUE(station && pump) << "a petrol station and its volume come together";
        const auto* box = pump->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        for (float x : {-11.0f, 0.0f, 11.0f})
            for (float z : {3.0f, 7.0f, 10.5f}) {
                const Vec3 at = station->transform().TransformPoint({x, 1.5f, z});
                const Vec3 local = pump->transform().InverseTransformPoint(at) - box->center;
                EXPECT_TRUE(std::abs(local.x) <= box->size.x / 2 && std::abs(local.z) <= box->size.z / 2)
                    << "lane point (" << x << ", " << z << ") under the canopy is outside the pump's volume";
            }
    }
    EXPECT_EQ(log.errorCount(), 0);
}

// A script or a test may wake another level in the same visit: it is built
// then, whole, and takes over the level clock and the trailer coupling.
TEST_F(ShippedPlayScene, AnotherLevelWokenLaterIsBuiltWholeAndTakesOver) {
    play(2);
    GameObject* second = find("/Levels/Level2");
    GameObject* fifth = find("/Levels/Level5");
    ASSERT_TRUE(second && fifth && fifth->isPlaceholder());
    second->SetActive(false);
    fifth->SetActive(true);
    ASSERT_FALSE(fifth->isPlaceholder());
    EXPECT_TRUE(fifth->activeInHierarchy());
    ASSERT_TRUE(LevelManager::instance);
    EXPECT_EQ(&LevelManager::instance->gameObject(), fifth);
    EXPECT_EQ(LevelManager::instance->truckSpawnPos.get(), find("/Levels/Level5/SpawnPoint"));
    EXPECT_TRUE(LevelManager::hasFinish(*fifth));
    const TrailerTrigger* coupling = GameManager::instance->playerTrucks.at(0)->GetComponent<TrailerTrigger>();
    ASSERT_NE(coupling, nullptr);
    EXPECT_EQ(coupling->truckTrailer.get(), find("/Levels/Level5/Trailer")) << "the templates now couple to level 5's trailer";
    EXPECT_NE(find("/Levels/Level2/SpawnPoint"), nullptr) << "the first level stays built, asleep";
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(log.errorCount(), 0) << log.firstError();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlaySceneLevels, ::testing::Range(1, kLevelsInGame + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
