/*
 * Checks the path from scene text to running objects. The loader turns text into dormant trees or
 * a list of faults, the engine adopts the trees, and the scene manager swaps whole scenes by name.
 * The first tests call the loader directly and look at its roots and errors; the last ones go
 * through scene files and a scene list on disk. Prefabs and assets pass through a static cache
 * that outlives a single test, so the tests that use it clear it before and after.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "support/ScratchDir.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using coretest::RefHolder;

namespace {

// Its load-time check throws as the JSON library does on a bad conversion.
class ThrowsOnCheck : public Component {
    TRUCK_COMPONENT(ThrowsOnCheck)
};
TRUCK_REGISTER(ThrowsOnCheck) {
    // Registered as a check that runs during loading, so the throwsWhileValidating case can show
    // that an exception from it becomes an ordinary fault line naming the object and the
    // component.
    r.validate([](const ThrowsOnCheck&, ReadContext&) { throw std::out_of_range("a library fault"); });
}

// Uses three forms of reference: a path from the root, an id with "#", and "./" for a path below
// the object that holds the component. Manager stands before Level yet points into it, so
// references can be resolved only once the later objects are known.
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
    // Plain pointers are taken here because the roots are moved into the engine below. Moving the
    // owners leaves the objects where they are, so the pointers stay good afterwards.
    GameObject* manager = t.roots[0].get();
    GameObject* level = t.roots[1].get();
    auto* h = manager->GetComponent<RefHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target.get(), level->findChild("Spawn"));
    // The id belongs to the object Spawn, but the field wants a Recorder, so the reference ends at
    // that object's component.
    EXPECT_EQ(h->recorder.get(), level->findChild("Spawn")->GetComponent<coretest::Recorder>());
    EXPECT_EQ(h->list.at(1).get(), manager->findChild("Inner"));
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_FALSE(level->activeSelf());
    EXPECT_EQ(h->awakeCount, 0) << "loaded trees stay dormant until adopted";
    engine.adoptLive(std::move(t.roots));
    // Adoption is what wakes the components: Manager is active, so its RefHolder gets Awake
    // exactly once.
    EXPECT_EQ(h->awakeCount, 1);
    EXPECT_FALSE(engine.findByPath("/Level/Spawn")->activeInHierarchy());
}

struct BrokenCase {
    // Also becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    const char* text;
    std::vector<const char*> mustName;  // every fault line the file must produce
};

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, ReportsEveryFaultAndBuildsNothing) {
    Engine engine;
    const BrokenCase& c = GetParam();
    LoadedTrees t = SceneLoader::loadText(c.text, "broken.json");
    // One fault anywhere is enough to drop the whole result, including objects that were sound, so
    // a caller never gets half a scene.
    EXPECT_TRUE(t.roots.empty());
    ASSERT_FALSE(t.errors.empty());
    std::string all;
    for (auto& e : t.errors) all += e + "\n";
    // Looks in the joined text, so the order of the faults and any extra lines do not matter, but
    // each expected piece must be there.
    for (const char* needle : c.mustName) EXPECT_NE(all.find(needle), std::string::npos) << "missing \"" << needle << "\" in:\n" << all;
    EXPECT_NE(all.find("broken.json"), std::string::npos);
}

// Each case pairs a faulty text with pieces of the messages it must give. In allFaultsNotOnlyFirst
// the loader has to go on after layer 40, through two wrong fields on A, to the unknown type under
// /B/C. Positions count from 1: in numberTooLargeForADouble the text 1e309 begins at the 36th
// character of the second line, and it is past the largest double, about 1.8e308.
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
        BrokenCase{"notAnObject", R"([1, 2, 3])", {"must hold a JSON object"}},
        // Faults the JSON library raises while reading, named like the others.
        BrokenCase{"numberTooLargeForADouble",
                   "{\"objects\": [{\"name\": \"Level\", \"children\": [\n"
                   "  {\"name\": \"Pump\", \"position\": [0, 1e309, 0]}]}]}",
                   {"line 2, column 36: /Level/Pump: position[1]: number too large for a double: 1e309"}},
        BrokenCase{"numberTooLargeInAComponent",
                   R"({"objects": [{"name": "A", "components": [{"type": "RefHolder", "speed": -1e400}]}]})",
                   {"/A: RefHolder.speed: number too large for a double"}},
        BrokenCase{"numberTooLargeInATemplate", R"({"objects": [], "templates": [{"name": "T", "scale": [1e999, 1, 1]}]})",
                   {"/T: scale[0]: number too large"}},
        BrokenCase{"throwsWhileValidating",
                   R"({"objects": [{"name": "A", "components": [{"type": "ThrowsOnCheck"}]}]})",
                   {"/A: ThrowsOnCheck: cannot be read: a library fault"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

// Builds `levels` objects, each the only child of the one before.
std::string nestedScene(int levels) {
    std::string s = "{\"objects\": [";
    // Every object opens two brackets, its own and that of its children. 64 objects make 64 * 2 +
    // 2 = 130 nested brackets, still under 256, so 65 objects meet the limit on children first,
    // while 3000 make 6002 and meet the general one.
    for (int i = 0; i < levels; ++i) s += "{\"name\": \"N\", \"children\": [";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

TEST(SceneLoader, RefusesDeepNestingWithAClearError) {
    Engine engine;
    struct Case {
        int levels;
        const char* mustSay;
    } cases[] = {
        {64, nullptr},  // as deep as a file may go
        {65, "children nested deeper than 64 levels"},
        {3000, "nested deeper than 256 levels"},    // overflowed the stack under ASan
        {30000, "nested deeper than 256 levels"},   // overflowed it in a release build
    };
    for (const Case& c : cases) {
        LoadedTrees t = SceneLoader::loadText(nestedScene(c.levels), "deep.json");
        // A null mustSay marks the depth that must load.
        if (!c.mustSay) {
            EXPECT_TRUE(t.ok()) << c.levels << ": " << (t.errors.empty() ? "" : t.errors.front());
            continue;
        }
        // Exactly one line: the loader gives up at the limit and does not report each deeper level
        // again.
        ASSERT_EQ(t.errors.size(), 1u) << c.levels;
        EXPECT_NE(t.errors.front().find(c.mustSay), std::string::npos) << t.errors.front();
        EXPECT_NE(t.errors.front().find("deep.json: "), std::string::npos);
        EXPECT_TRUE(t.roots.empty());
    }
}

// Two components of one type on an object (a body of two box colliders, a
// building of several) are two components, in the file's order; on a prefab
// copy the n-th entry of a type sets the n-th such component the prefab gave
// it, and entries past those add components of their own.
TEST(SceneLoader, SeveralComponentsOfOneTypeAreEachKept) {
    Engine engine;
    Resources::clear();
    const auto dir = testsupport::scratchDir();
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the scene that uses it is loaded.
    std::ofstream(dir / "Pair.json") << R"({"object": {"name": "Pair", "components": [
        {"type": "Recorder", "value": 1}, {"type": "Recorder", "value": 2}]}})";
    // Without the extension, the way a scene names a prefab; the loader has to find Pair.json from
    // it.
    const std::string pair = (dir / "Pair").string();
    const std::string scene = R"({"objects": [
        {"name": "Plain", "components": [{"type": "Recorder", "value": 1}, {"type": "Recorder", "value": 2},
                                         {"type": "Recorder", "value": 3}]},
        {"name": "Copy", "prefab": ")" + pair + R"("},
        {"name": "FirstSet", "prefab": ")" + pair + R"(", "components": [{"type": "Recorder", "value": 10}]},
        {"name": "AllSetAndOneMore", "prefab": ")" + pair + R"(", "components": [
            {"type": "Recorder", "value": 10}, {"type": "Recorder", "value": 20}, {"type": "Recorder", "value": 30}]}
    ]})";
    LoadedTrees t = SceneLoader::loadText(scene, "several.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    // The prefab gives values 1 and 2. FirstSet has one entry, which changes the first to 10 and
    // leaves the second at 2. AllSetAndOneMore has three: two change the prefab's components and
    // the third, 30, adds a new one. The cases stand in the order of the scene's objects, as they
    // are matched by index.
    struct Case {
        const char* object;
        std::vector<int> values;
    } cases[] = {
        {"Plain", {1, 2, 3}},
        {"Copy", {1, 2}},
        {"FirstSet", {10, 2}},
        {"AllSetAndOneMore", {10, 20, 30}},
    };
    ASSERT_EQ(t.roots.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject& g = *t.roots[i];
        EXPECT_EQ(g.name(), cases[i].object);
        std::vector<int> values;
        for (auto& c : g.components()) {
            if (auto* r = dynamic_cast<coretest::Recorder*>(c.get())) values.push_back(r->value);
        }
        EXPECT_EQ(values, cases[i].values) << cases[i].object;
    }
    Resources::clear();
}

// A 10 MB name in a prefab used hundreds of times, and in an asset path:
// each fault is reported once, in a line of readable length.
TEST(SceneLoader, HugeNamesInFaultsAreShortenedAndReportedOnce) {
    Engine engine;
    Resources::clear();
    const std::string huge(10 * 1024 * 1024, 'x');
    const auto dir = testsupport::scratchDir();
    // The huge name is a field RefHolder does not have, so loading the prefab fails with an
    // unknown field fault that would quote all 10 MB of it.
    std::ofstream(dir / "HugeField.json")
        << R"({"object": {"name": "H", "components": [{"type": "RefHolder", ")" << huge << R"(": 1}]}})";
    std::string scene = R"({"objects": [{"name": ")" + huge + R"(", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})";
    // 659 objects refer to the same faulty prefab, next to the first object, whose own fault sits
    // in a child below the huge name.
    for (int i = 0; i < 659; ++i)
        scene += R"(, {"name": "C)" + std::to_string(i) + R"(", "prefab": ")" + (dir / "HugeField").string() + R"("})";
    scene += "]}";
    LoadedTrees t = SceneLoader::loadText(scene, "huge.json");
    ASSERT_FALSE(t.ok());
    size_t bytes = 0, fieldFaults = 0;
    for (auto& e : t.errors) {
        bytes += e.size();
        EXPECT_LT(e.size(), 1000u) << e.substr(0, 200);
        if (e.find("RefHolder.xxxx") != std::string::npos) ++fieldFaults;
    }
    EXPECT_EQ(fieldFaults, 1u) << "the prefab's own fault is listed under its first reference only";
    // Short lines alone would not ensure this: 660 lines of just under 1000 bytes make about 660
    // KB, so the number of lines has to be limited too.
    EXPECT_LT(bytes, 256u * 1024) << t.errors.size() << " lines";
    // 10485760 is 10 * 1024 * 1024, the full length of the name, given in place of the part cut
    // out.
    EXPECT_NE(t.errors.front().find("(10485760 bytes)/Kid: unknown component type"), std::string::npos)
        << "a huge object name is shortened in the paths below it: " << t.errors.front().substr(0, 300);
    EXPECT_NE(t.errors.back().find("more faults"), std::string::npos) << "659 faults: the first ones and a count";

    int loads = 0;
    // Plays the part of an asset reader that fails with a huge message, and counts how often it is
    // really called.
    auto failing = [&](const std::string&, std::string& error) -> std::shared_ptr<void> {
        ++loads;
        error = "shader: unknown shader \"" + huge + "\"";
        return nullptr;
    };
    std::string first, error;
    for (int i = 0; i < 659; ++i) {
        // Emptied each time, so the text compared at the end must come from the remembered failure
        // and not from the call before.
        error.clear();
        EXPECT_EQ(Resources::asset("material", "Materials/Huge.mat", failing, error), nullptr);
        if (i == 0) first = error;
    }
    EXPECT_EQ(loads, 1) << "a failed asset is read once and remembered";
    EXPECT_EQ(error, first);
    EXPECT_LT(error.size(), 1000u);
    EXPECT_NE(error.find("shader: unknown shader"), std::string::npos);
    Resources::clear();
}

// Asks for a scene load from its first Update.
class SceneSwitcher : public Component {
    TRUCK_COMPONENT(SceneSwitcher)
public:
    std::string target;
    bool requested = false, oldSceneStillThere = false;
    void Update() override {
        // LoadScene's result is kept as the flag, so an accepted request is made once, while a
        // refused one would be tried again at the next Update.
        if (requested) return;
        requested = SceneManager::LoadScene(target);
        // Looked up right after the request, within the same Update, to show that the old scene is
        // not torn down while its objects are still being updated.
        oldSceneStillThere = Engine::get().findByPath("/InA") != nullptr;
    }
};
TRUCK_REGISTER(SceneSwitcher) {}

// A scene list and two scene files in a temporary folder.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() / ("scenes-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        write("a.json", R"({"objects": [{"name": "InA", "components": [{"type": "Recorder"}]},
                                         {"name": "Keeper", "components": [{"type": "Recorder"}]}]})");
        write("b.json", R"({"objects": [{"name": "InB"}]})");
        write("bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        // Reading the list succeeds although bad.json is faulty; that fault shows up only when the
        // scene "Bad" is asked for.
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
    // No frame has run yet: a load asked for outside a frame takes effect at once, unlike one
    // asked for from an Update.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.contains("'Nowhere'"));
    EXPECT_FALSE(SceneManager::LoadScene("Bad"));
    // Gives a wrongly queued switch the chance to happen before the current scene is checked.
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    EXPECT_NE(engine.findByPath("/InA"), nullptr);
}

TEST_F(SceneFiles, LoadReplacesSceneAtEndOfFrameAndSurvivorsStay) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    engine.DontDestroyOnLoad(engine.findByPath("/Keeper"));
    // A handle turns false once its object is destroyed, so it can still be tested after the
    // switch, when a plain pointer would dangle.
    Handle<GameObject> inA(engine.findByPath("/InA"));
    // Sits on Keeper, which survives the load, so the switcher can still be read after its old
    // scene is gone.
    auto* switcher = engine.findByPath("/Keeper")->AddComponent<SceneSwitcher>();
    switcher->target = "B";
    // This one frame holds both the Update that asks for the load and the switch at its end.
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
    // Set before any frame runs, so the load cannot activate the scene first.
    op->allowSceneActivation = false;
    // Enough frames for the loading itself to finish; after that just the flag holds it back, with
    // the old scene still in place.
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
    // An unknown name gives a null operation, so callers must check the result before they use it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
