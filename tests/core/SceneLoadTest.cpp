#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using coretest::RefHolder;

namespace {

const char* kGoodScene = R"({
  // comments are allowed
  "objects": [
    {"name": "Manager", "components": [
      {"type": "RefHolder", "target": "/Level/Spawn", "recorder": "#rec", "speed": 2.5, "label": "hi",
       "list": ["/Level", "./Inner"]}
    ], "children": [{"name": "Inner"}]},
    {"name": "Level", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
      {"name": "Spawn", "id": "rec", "components": [{"type": "Recorder", "value": 4}]}
    ]}
  ]
})";

TEST(SceneLoader, BuildsTreesAndResolvesReferences) {
    Engine engine;
    LoadedTrees t = SceneLoader::loadText(kGoodScene, "good.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    ASSERT_EQ(t.roots.size(), 2u);
    GameObject* manager = t.roots[0].get();
    GameObject* level = t.roots[1].get();
    auto* h = manager->GetComponent<RefHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target.get(), level->findChild("Spawn"));
    EXPECT_EQ(h->recorder.get(), level->findChild("Spawn")->GetComponent<coretest::Recorder>());
    EXPECT_EQ(h->list.at(1).get(), manager->findChild("Inner"));
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_FALSE(level->activeSelf());
    EXPECT_EQ(h->awakeCount, 0) << "loaded trees stay dormant until adopted";
    engine.adoptLive(std::move(t.roots));
    EXPECT_EQ(h->awakeCount, 1);
    EXPECT_FALSE(engine.findByPath("/Level/Spawn")->activeInHierarchy());
}

struct BrokenCase {
    const char* name;
    const char* text;
    std::vector<const char*> mustName;  // every fault line the file must produce
};

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, ReportsEveryFaultAndBuildsNothing) {
    Engine engine;
    const BrokenCase& c = GetParam();
    LoadedTrees t = SceneLoader::loadText(c.text, "broken.json");
    EXPECT_TRUE(t.roots.empty());
    ASSERT_FALSE(t.errors.empty());
    std::string all;
    for (auto& e : t.errors) all += e + "\n";
    for (const char* needle : c.mustName) EXPECT_NE(all.find(needle), std::string::npos) << "missing \"" << needle << "\" in:\n" << all;
    EXPECT_NE(all.find("broken.json"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenScene,
    ::testing::Values(
        BrokenCase{"malformed", R"({"objects": [ {"name": "A", } )", {"malformed JSON"}},
        BrokenCase{"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
                   {"/A", "unknown component type \"NoSuchThing\""}},
        BrokenCase{"unknownField", R"({"objects": [{"name": "A", "components": [{"type": "RefHolder", "sped": 1}]}]})",
                   {"/A: RefHolder.sped: unknown field"}},
        BrokenCase{"wrongType", R"({"objects": [{"name": "A", "components": [{"type": "RefHolder", "speed": "fast"}]}]})",
                   {"/A: RefHolder.speed: expected a number"}},
        BrokenCase{"danglingRef", R"({"objects": [{"name": "A", "components": [{"type": "RefHolder", "target": "/Nope"}]}]})",
                   {"/A: RefHolder.target: reference to nothing: \"/Nope\""}},
        BrokenCase{"wrongComponent", R"({"objects": [{"name": "A", "components": [{"type": "RefHolder", "recorder": "/A"}]}]})",
                   {"RefHolder.recorder: object /A has no Recorder"}},
        BrokenCase{"allFaultsNotOnlyFirst",
                   R"({"objects": [{"name": "A", "layer": 40, "components": [{"type": "RefHolder", "speed": true, "label": 3}]},
                                   {"name": "B", "children": [{"name": "C", "components": [{"type": "Bogus"}]}]}]})",
                   {"/A: layer must be 0 to 31", "RefHolder.speed", "RefHolder.label", "/B/C", "\"Bogus\""}},
        BrokenCase{"missingPrefab", R"({"objects": [{"prefab": "Prefabs/DoesNotExist"}]})", {"DoesNotExist"}},
        BrokenCase{"notAnObject", R"([1, 2, 3])", {"must hold a JSON object"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

// Asks for a scene load from its first Update.
class SceneSwitcher : public Component {
    TRUCK_COMPONENT(SceneSwitcher)
public:
    std::string target;
    bool requested = false, oldSceneStillThere = false;
    void Update() override {
        if (requested) return;
        requested = SceneManager::LoadScene(target);
        oldSceneStillThere = Engine::get().findByPath("/InA") != nullptr;
    }
};
TRUCK_REGISTER(SceneSwitcher) {}

// A scene list and two scene files in a temporary folder.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("scenes-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        write("a.json", R"({"objects": [{"name": "InA", "components": [{"type": "Recorder"}]},
                                         {"name": "Keeper", "components": [{"type": "Recorder"}]}]})");
        write("b.json", R"({"objects": [{"name": "InB"}]})");
        write("bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        write("list.json", R"({"scenes": [{"name": "A", "file": ")" + (dir / "a.json").string() +
                               R"("}, {"name": "B", "file": ")" + (dir / "b.json").string() +
                               R"("}, {"name": "Bad", "file": ")" + (dir / "bad.json").string() + R"("}]})");
        ASSERT_TRUE(scenes().loadSceneList((dir / "list.json").string()));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
    SceneSystem& scenes() { return engine.system<SceneSystem>(); }
    void frames(int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60); }
    Engine engine;
    std::filesystem::path dir;
};

TEST_F(SceneFiles, UnknownOrFaultySceneKeepsTheCurrentOne) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.contains("'Nowhere'"));
    EXPECT_FALSE(SceneManager::LoadScene("Bad"));
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    EXPECT_NE(engine.findByPath("/InA"), nullptr);
}

TEST_F(SceneFiles, LoadReplacesSceneAtEndOfFrameAndSurvivorsStay) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    engine.DontDestroyOnLoad(engine.findByPath("/Keeper"));
    Handle<GameObject> inA(engine.findByPath("/InA"));
    auto* switcher = engine.findByPath("/Keeper")->AddComponent<SceneSwitcher>();
    switcher->target = "B";
    engine.frame(1.0f / 60);
    EXPECT_TRUE(switcher->requested);
    EXPECT_TRUE(switcher->oldSceneStillThere) << "the load waits for the end of the frame";
    EXPECT_FALSE(inA);
    EXPECT_NE(engine.findByPath("/InB"), nullptr);
    EXPECT_NE(engine.findByPath("/Keeper"), nullptr) << "objects marked to survive stay";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(SceneFiles, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    engine.frame(1.0f / 60);
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    frames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine.findByPath("/InA"), nullptr);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
    EXPECT_EQ(engine.findByPath("/InA"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
