// A level that cannot be started or finished is a load fault naming the
// level: no spawn point, or no finish volume anywhere in its tree.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

TEST(LevelCheck, ALevelWithoutSpawnOrFinishIsRefusedByName) {
    Engine engine;
    const std::string finish = R"({"name": "Finish", "tag": "FinishTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    const std::string plainBox = R"({"name": "Finish", "tag": "FinishTrigger", "components": [{"type": "BoxCollider"}]})";
    struct Case {
        const char* what;
        std::string level;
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
        LoadedTrees t = SceneLoader::loadText("{\"objects\": [" + c.level + "]}", "play.json");
        std::string all;
        for (auto& e : t.errors) all += e + "\n";
        if (!c.expected) {
            EXPECT_TRUE(t.ok()) << c.what << ":\n" << all;
            continue;
        }
        EXPECT_TRUE(t.roots.empty()) << c.what;
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << ":\n" << all;
    }
}
