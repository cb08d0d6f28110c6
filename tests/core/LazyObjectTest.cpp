// A scene's lazy objects: placeholders whose subtree is copied from their
// prefab only when first set active, so a scene holding many levels builds
// only the one played. Once built, an object is what the loader would have
// made of it; faulty data is named at load where the outline shows it, and
// at activation otherwise.
#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/ScratchDir.h"

using namespace platform;
using coretest::Recorder;
using coretest::RefHolder;

namespace {

// The stream is a temporary, so the file is flushed and closed when its statement ends, before a
// loader can open the returned path.
std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = (testsupport::scratchDir() / name).string();
    std::ofstream(path) << text;
    return path;
}

// The prefab's root refers to itself and to its child, so the copy must
// point both at the placeholder's own objects.
const char* kLevelPrefab = R"({"object": {"name": "Body", "tag": "LevelTag", "layer": 3, "position": [0, 5, 0],
  "components": [{"type": "RefHolder", "target": "./Spawn", "list": ["/Body", "/Body/Deep/Leaf"]}],
  "children": [
    {"name": "Spawn", "components": [{"type": "Recorder", "value": 4}]},
    {"name": "Deep", "active": false, "children": [{"name": "Leaf"}]}
  ]}})";

// Two lazy entries share one prefab but only L1 sets a position, so the tests can tell an entry's
// own value from the prefab's. Manager comes first and refers to objects further down the text.
// The path is pasted into a JSON string as it is, so it must need no escaping.
std::string levelScene(const std::string& prefab) {
    return R"({"objects": [
      {"name": "Manager", "components": [{"type": "RefHolder", "target": "/Levels/L1", "list": ["/Levels/L1", "/Levels/L2"]}]},
      {"name": "Levels", "children": [
        {"name": "L1", "prefab": ")" + prefab + R"(", "active": false, "lazy": true, "position": [10, 0, 0]},
        {"name": "L2", "prefab": ")" + prefab + R"(", "active": false, "lazy": true}
      ]}]})";
}

class LazyObject : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;
    // The resources and the journal are shared by the whole process, so what an earlier test left
    // there would otherwise show up in this one.
    void SetUp() override {
        Resources::clear();
        coretest::journal().clear();
    }
    void TearDown() override { Resources::clear(); }
    // Loads the scene, makes it live and returns its Manager. A load fault fails the test and
    // gives null, so callers must check the result before using it.
    GameObject* load(const std::string& scene) {
        LoadedTrees t = SceneLoader::loadText(scene, "lazy.json");
        if (!t.ok()) {
            ADD_FAILURE() << t.errors.front();
            return nullptr;
        }
        // The engine takes over the roots here; t.roots must not be used after the move.
        engine.adoptLive(std::move(t.roots));
        return engine.findByPath("/Manager");
    }
};

TEST_F(LazyObject, IsBuiltWholeOnItsFirstActivationAndOnlyThen) {
    GameObject* manager = load(levelScene(writeFile("lazy-level.json", kLevelPrefab)));
    ASSERT_NE(manager, nullptr);
    GameObject* l1 = engine.findByPath("/Levels/L1");
    GameObject* l2 = engine.findByPath("/Levels/L2");
    ASSERT_TRUE(l1 && l2);
    auto* refs = manager->GetComponent<RefHolder>();
    EXPECT_EQ(refs->target.get(), l1) << "references to the placeholder hold";
    EXPECT_EQ(refs->list.at(1).get(), l2);
    for (GameObject* l : {l1, l2}) {
        EXPECT_TRUE(l->isPlaceholder());
        EXPECT_EQ(l->childCount(), 0u);
        EXPECT_TRUE(l->components().empty());
    }
    // No Recorder has woken, so the prefab's components have not come to life anywhere.
    EXPECT_TRUE(coretest::journal().empty());

    // The build happens inside this call: the checks below find the children without a frame
    // having run.
    l1->SetActive(true);
    ASSERT_FALSE(l1->isPlaceholder());
    EXPECT_TRUE(l1->activeInHierarchy());
    GameObject* spawn = l1->findChild("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->GetComponent<Recorder>()->value, 4);
    // There is no "Spawn.Start" yet, since Start waits for a frame.
    EXPECT_EQ(coretest::journal(), (std::vector<std::string>{"Spawn.Awake", "Spawn.OnEnable"}));
    auto* own = l1->GetComponent<RefHolder>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->awakeCount, 1);
    // The prefab wrote "./Spawn", which is resolved from the object that holds the component.
    EXPECT_EQ(own->target.get(), spawn);
    EXPECT_EQ(own->list.at(0).get(), l1) << "a reference to the prefab's root points at the placeholder";
    // Leaf lies under the inactive Deep, so references must resolve to inactive objects too.
    EXPECT_EQ(own->list.at(1).get(), l1->findChild("Deep/Leaf"));
    EXPECT_FALSE(l1->findChild("Deep")->activeSelf()) << "inactive children stay inactive";
    EXPECT_EQ(l1->tag(), "LevelTag") << "what the entry does not set comes from the prefab";
    EXPECT_EQ(l1->layer(), 3);
    // The entry's (10, 0, 0) replaces the prefab's (0, 5, 0) as a whole; the two are not added up.
    EXPECT_EQ(l1->transform().localPosition(), Vec3(10, 0, 0)) << "what it sets stays";
    // Spawn has no position of its own, so it stands exactly where L1 does, which shows it hangs
    // under the placeholder's transform.
    EXPECT_EQ(spawn->transform().position(), Vec3(10, 0, 0));
    EXPECT_TRUE(l2->isPlaceholder()) << "one level woken, the other still data";

    // Off and on again: the same objects, not a second copy.
    l1->SetActive(false);
    l1->SetActive(true);
    EXPECT_EQ(l1->childCount(), 2u);
    EXPECT_EQ(l1->findChild("Spawn"), spawn);
    EXPECT_EQ(own->awakeCount, 1);

    // A copy of an unbuilt placeholder is one too, and builds on its own.
    GameObject* copy = engine.Instantiate(*engine.findByPath("/Levels"));
    GameObject* copiedL2 = copy->findChild("L2");
    ASSERT_TRUE(copiedL2 && copiedL2->isPlaceholder());
    copiedL2->SetActive(true);
    EXPECT_NE(copiedL2->findChild("Spawn"), nullptr);
    EXPECT_EQ(copiedL2->transform().localPosition(), Vec3(0, 5, 0)) << "an entry without a position takes the prefab's";
    // Building the copy must leave the placeholder it was copied from as it was.
    EXPECT_TRUE(l2->isPlaceholder());
    EXPECT_EQ(log.errorCount(), 0) << log.firstError();
}

TEST_F(LazyObject, FaultyEntriesAreLoadFaultsByName) {
    // This prefab is sound, so in the rows that use it the fault can only come from the entry
    // itself.
    const std::string good = writeFile("lazy-good.json", kLevelPrefab);
    // The object text is pasted between the brackets of "objects", so a row may hold several
    // objects, as the one with the reference does.
    struct Case {
        const char* what;
        std::string object;
        const char* expected;
    } cases[] = {
        {"no prefab", R"({"name": "L1", "active": false, "lazy": true})", "/L1: a lazy object needs a \"prefab\""},
        {"active", R"({"name": "L1", "prefab": ")" + good + R"(", "lazy": true})", "/L1: a lazy object must be inactive"},
        {"own components", R"({"name": "L1", "prefab": ")" + good + R"(", "active": false, "lazy": true, "components": []})",
         "/L1: a lazy object takes no \"components\""},
        {"no such file", R"({"name": "L1", "prefab": "Prefabs/NoSuchLevel", "active": false, "lazy": true})",
         "/L1: prefab \"Prefabs/NoSuchLevel\" cannot be loaded: cannot read"},
        {"a reference into it",
         R"({"name": "M", "components": [{"type": "RefHolder", "target": "/L1/Spawn"}]}, {"name": "L1", "prefab": ")" + good +
             R"(", "active": false, "lazy": true})",
         "/M: RefHolder.target: reference \"/L1/Spawn\" reaches into /L1, which is lazy"},
    };
    for (const Case& c : cases) {
        LoadedTrees t = SceneLoader::loadText("{\"objects\": [" + c.object + "]}", "lazy.json");
        std::string all;
        for (auto& e : t.errors) all += e + "\n";
        EXPECT_TRUE(t.roots.empty()) << c.what;
        // The file name is joined to the expected text, so the object's path must follow it
        // directly.
        EXPECT_NE(all.find(std::string("lazy.json: ") + c.expected), std::string::npos) << c.what << ":\n" << all;
    }
}

TEST_F(LazyObject, DataFaultyBeyondItsOutlineIsNamedAtActivationAndItStaysInactive) {
    // The unknown type sits on a child, not on the prefab's root, and so passes the load and comes
    // to light only when the subtree is built.
    const std::string bad = writeFile("lazy-bad.json", R"({"object": {"name": "Body", "children": [
      {"name": "Spawn", "components": [{"type": "NoSuchType"}]}]}})");
    GameObject* manager = load(levelScene(bad));
    ASSERT_NE(manager, nullptr) << "the outline holds nothing a check refuses";
    GameObject* l1 = engine.findByPath("/Levels/L1");
    // The second round shows that a failed build leaves the placeholder able to try again, and
    // that it fails the same way with the same messages.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Without this, the second round could pass on the messages of the first.
        log.clear();
        l1->SetActive(true);
        // The request to activate is dropped along with the build, so the object does not count as
        // active while it is empty.
        EXPECT_FALSE(l1->activeSelf());
        EXPECT_TRUE(l1->isPlaceholder());
        EXPECT_EQ(l1->childCount(), 0u) << "nothing half built";
        EXPECT_TRUE(log.contains("/Levels/L1 (prefab " + bad + ") cannot be built, so it stays inactive")) << attempt;
        EXPECT_TRUE(log.contains("unknown component type \"NoSuchType\"")) << attempt;
    }
}

}  // namespace
