// A level that cannot be started or finished is a load fault naming the
// level: no spawn point, or no finish volume anywhere in its tree; the
// same for a level the scene builds only when it is chosen (lazy), whose
// data is checked on its outline.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/ScratchDir.h"

using namespace platform;

// Runs each level description through the scene loader twice, once written directly into the scene
// and once as an inactive, lazy child pointing at a prefab file. Both forms must reach the same
// verdict: a clean load, or no roots and an error containing the expected text. Resources is
// shared state, so it is cleared before each load and again at the end.
TEST(LevelCheck, ALevelWithoutSpawnOrFinishIsRefusedByName) {
    Engine engine;
    const std::string finish = R"({"name": "Finish", "tag": "FinishTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    // Differs from the finish above just in lacking isTrigger, so name and tag alone must not
    // pass.
    const std::string plainBox = R"({"name": "Finish", "tag": "FinishTrigger", "components": [{"type": "BoxCollider"}]})";
    struct Case {
        // Also becomes part of the prefab's file name, so keep it unique and valid in a path.
        const char* what;
        std::string level;
        // Matched as a substring of the joined errors, so "/Level8:" also fits a longer path such
        // as "/Levels/Level8:".
        const char* expected;  // nullptr: loads
    } cases[] = {
        {"complete", R"({"name": "Level7", "components": [{"type": "LevelManager", "truckSpawnPos": "./Spawn"}],
           "children": [{"name": "Spawn"}, {"name": "Volumes", "children": [)" + finish + "]}]}", nullptr},
        {"no spawn", R"({"name": "Level8", "components": [{"type": "LevelManager"}], "children": [)" + finish + "]}",
         "/Level8: LevelManager.truckSpawnPos: level Level8 has no spawn point for the truck"},
        {"no finish", R"({"name": "Level9", "components": [{"type": "LevelManager", "truckSpawnPos": "./Spawn"}],
           "children": [{"name": "Spawn"}]})",
         "/Level9: LevelManager.truckSpawnPos: level Level9 has no finish (a trigger volume tagged \"FinishTrigger\")"},
        {"a solid box is no finish", R"({"name": "Level10", "components": [{"type": "LevelManager", "truckSpawnPos": "./Spawn"}],
           "children": [{"name": "Spawn"}, )" + plainBox + "]}", "level Level10 has no finish"},
    };
    for (const Case& c : cases) {
        const std::string prefab = (testsupport::scratchDir() / (std::string("level-check-") + c.what + ".json")).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader reads it.
        std::ofstream(prefab) << "{\"object\": " << c.level << "}";
        // Taken from the level itself, so the lazy entry carries the name the expected message
        // contains.
        const std::string name = nlohmann::json::parse(c.level)["name"];
        const std::string asLoaded = "{\"objects\": [" + c.level + "]}";
        const std::string asLazy = R"({"objects": [{"name": "Levels", "children": [{"name": ")" + name + R"(", "prefab": ")" +
                                   prefab + R"(", "active": false, "lazy": true}]}]})";
        for (const std::string& scene : {asLoaded, asLazy}) {
            const bool lazy = &scene == &asLazy;
            Resources::clear();
            LoadedTrees t = SceneLoader::loadText(scene, "play.json");
            std::string all;
            for (auto& e : t.errors) all += e + "\n";
            if (!c.expected) {
                EXPECT_TRUE(t.ok()) << c.what << (lazy ? " (lazy)" : "") << ":\n" << all;
                continue;
            }
            // One faulty level refuses the whole scene, even when that level is an inactive child.
            EXPECT_TRUE(t.roots.empty()) << c.what;
            EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << (lazy ? " (lazy)" : "") << ":\n" << all;
        }
    }
    Resources::clear();
}
