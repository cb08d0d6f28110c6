// The spawner: one car per marker, models drawn at random, every car on
// the first route, and what happens when a model or the route is missing.
#include <filesystem>
#include <fstream>
#include <set>

#include "TrafficScene.h"
#include "support/ScratchDir.h"

#include "platform/core/Log.h"
#include "traffic/CreateAIplayers.h"

namespace traffic_test {

using game::CreateAIplayers;

// Tests the traffic spawner by building its scene in code instead of loading a level. makeSpawner
// creates one child marker per spot, adds the component and fills its marker and route lists; the
// cars are then looked for after the next frame. The tests read the result two ways: cars()
// searches the scene's root objects by name, while the spawner's own Allmovingvehilces list holds
// the driving components that sit one level below those roots. The two differ when a spawned model
// carries no MovingAICar, which the missing-model test relies on.
struct SpawnerScene : TrafficScene {
    GameObject* spawnerObject = nullptr;
    CreateAIplayers* spawner = nullptr;

    // A spawner with markers at `spots` (each heading `yaw`) and the given containers.
    CreateAIplayers* makeSpawner(const std::vector<Vec3>& spots, float yaw, std::vector<GameObject*> routes) {
        spawnerObject = engine.createObject("Spawner");
        for (size_t i = 0; i < spots.size(); ++i) {
            GameObject* m = engine.createObject("Marker" + std::to_string(i), spawnerObject);
            m->transform().setPosition(spots[i]);
            m->transform().setRotation(eulerDegrees(0, yaw, 0));
        }
        spawner = spawnerObject->AddComponent<CreateAIplayers>();
        // Children are taken in creation order, so Allvehicles[i] is the marker at spots[i]; the
        // route test compares cars and spots by that same index.
        for (size_t i = 0; i < spots.size(); ++i) spawner->Allvehicles.push_back(spawnerObject->child(i));
        for (GameObject* r : routes) spawner->Waypointscontainers.push_back(r);
        return spawner;
    }
    std::vector<GameObject*> cars() const {
        std::vector<GameObject*> out;
        engine.forEachRoot([&](GameObject& g) {
            // rfind with position 0 matches only a name that starts with the prefix, and only root
            // objects are visited, so a car parented under something else would not be counted.
            if (g.name().rfind("AI_Moving_Vehicle", 0) == 0) out.push_back(&g);
        });
        return out;
    }
    std::vector<std::string> modelsSpawned(uint64_t seed, int markers) {
        Random::seed(seed);
        std::vector<Vec3> spots;
        // The row's z depends on the seed, so two calls in one scene do not stack cars on each
        // other: seed 1 puts its row at z = 120, seed 2 at z = 90.
        for (int i = 0; i < markers; ++i) spots.push_back(Vec3(-150 + 8.0f * i, 0.6f, 150 - 30.0f * float(seed)));
        makeSpawner(spots, 0, {});
        frames(1);
        std::vector<std::string> names;
        // makeSpawner has replaced spawner, so only this call's cars are read although an earlier
        // call's are still in the scene.
        for (auto& car : spawner->Allmovingvehilces) names.push_back(car->gameObject().parent()->name());
        return names;
    }
};

TEST_F(SpawnerScene, PutsOneCarOnEveryMarkerAndGivesAllOfThemTheFirstRoute) {
    GameObject* first = straightRoute(0);
    GameObject* second = straightRoute(50);
    const std::vector<Vec3> spots{Vec3(-20, 0.6f, 0), Vec3(0, 0.6f, 10), Vec3(20, 0.6f, 20), Vec3(20, 0.6f, 20)};
    makeSpawner(spots, 90, {first, second});
    frames(1);
    EXPECT_EQ(CreateAIplayers::Obj.get(), spawner);
    const auto spawned = cars();
    ASSERT_EQ(spawned.size(), spots.size()) << "one per marker, two on the shared spot";
    ASSERT_EQ(spawner->Allmovingvehilces.size(), spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        MovingAICar& car = *spawner->Allmovingvehilces[i];
        GameObject* root = car.gameObject().parent();
        EXPECT_EQ(root->parent(), nullptr) << "a top-level object";
        EXPECT_LT(glm::length(root->transform().position() - spots[i]), 1e-4f) << "in marker order";
        EXPECT_NEAR(root->transform().eulerAngles().y, 90, 0.01f);
        EXPECT_EQ(car.waypointContainer.get(), first);
    }
    seconds(1);
    EXPECT_EQ(cars().size(), spots.size()) << "nothing is added later";
}

TEST_F(SpawnerScene, ALevelWithoutMarkersHasNoTraffic) {
    LogCapture log;
    makeSpawner({}, 0, {});
    // The route list is empty here too, yet no error may be logged: a missing route matters only
    // when there are cars to drive it.
    frames(2);
    EXPECT_TRUE(cars().empty());
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(SpawnerScene, ModelsAreDrawnFromAllElevenAndChangeFromRunToRun) {
    const auto a = modelsSpawned(1, 24);
    const auto b = modelsSpawned(2, 24);
    ASSERT_EQ(a.size(), 24u);
    EXPECT_NE(a, b);
    std::set<std::string> seen(a.begin(), a.end());
    seen.insert(b.begin(), b.end());
    EXPECT_GT(seen.size(), 6u);
    for (auto& name : seen) {
        // kModelPrefix counts the eight characters of "Prefabs/", which object names lack, so they
        // are taken off the offset. AI_Moving_Vehicle7 then leaves "7" for stoi.
        const int n = std::stoi(name.substr(std::string(CreateAIplayers::kModelPrefix).size() - std::string("Prefabs/").size()));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, CreateAIplayers::kModelCount);
    }
}

TEST_F(SpawnerScene, WithoutARouteTheCarsAreThereButStand) {
    LogCapture log;
    makeSpawner({Vec3(0, 0.6f, 0)}, 0, {});
    // Cars with a route also stand for their first two seconds, so the wait must be longer than
    // that to show that this one stays put.
    seconds(4);
    ASSERT_EQ(spawner->Allmovingvehilces.size(), 1u);
    EXPECT_TRUE(log.contains("CreateAIplayers has no waypoint container"));
    EXPECT_LT(glm::length(spawner->Allmovingvehilces[0]->GetComponent<Rigidbody>()->velocity()), 0.5f);
}

TEST_F(SpawnerScene, AModelThatCannotBeLoadedLeavesItsMarkerEmpty) {
    // A data folder with one model only, and that one without a car in it.
    const auto dir = testsupport::scratchDir() / "spawner-data";
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "AI_Moving_Vehicle1.json")
        << R"({"object": {"name": "AI_Moving_Vehicle1", "children": [{"name": "Car"}]}})";
    const std::string saved = dataRoot();
    // Prefabs loaded from the normal data folder are dropped before the switch, or a cached model
    // could still be handed out and nothing would fail.
    Resources::clear();
    setDataRoot(dir.string());
    LogCapture log;
    Random::seed(3);
    std::vector<Vec3> spots;
    for (int i = 0; i < 30; ++i) spots.push_back(Vec3(-150 + 8.0f * i, 0.6f, 0));
    makeSpawner(spots, 0, {straightRoute()});
    frames(1);
    // Both counts are taken and the normal data folder is restored before the first check, so a
    // failing check cannot leave later tests with the one-model folder.
    const size_t made = cars().size();
    const int failed = log.count("could not be loaded; no car here");
    setDataRoot(saved);
    Resources::clear();
    EXPECT_GT(made, 0u);
    EXPECT_GT(failed, 0);
    // Each of the 30 markers either yields a root object or logs one message, so the two counts
    // must add up to 30.
    EXPECT_EQ(made + size_t(failed), spots.size());
    EXPECT_TRUE(spawner->Allmovingvehilces.empty()) << "a model without a MovingAICar is left without a route";
}

TEST_F(SpawnerScene, CreateObjectsnowAddsANamedMarkerUnderTheSpawner) {
    makeSpawner({}, 0, {});
    GameObject* at = engine.createObject("At");
    at->transform().setPosition(Vec3(5, 0, 7));
    at->transform().setRotation(eulerDegrees(0, 45, 0));
    // The last argument comes first in the name: 12 and 3 give AI3_12.
    GameObject* m = spawner->CreateObjectsnow(at->transform(), 12, 3);
    EXPECT_EQ(m->name(), "AI3_12");
    EXPECT_EQ(m->parent(), spawnerObject);
    ASSERT_EQ(spawner->Allvehicles.size(), 1u);
    EXPECT_EQ(spawner->Allvehicles[0].get(), m);
    EXPECT_LT(glm::length(m->transform().position() - Vec3(5, 0, 7)), 1e-5f);
    EXPECT_NEAR(m->transform().eulerAngles().y, 45, 0.01f);
}

}  // namespace traffic_test
