// A script line that goes wrong fails the run: a line that throws, and a
// load of a scene file the loader refuses (which leaves the scene as it was).
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

int runLines(Engine& engine, const std::string& script) {
    ScenarioRunner runner(engine, 1.0f / 60, 0);
    std::vector<std::string> errors;
    EXPECT_TRUE(runner.parse(script, "t.script", errors)) << (errors.empty() ? "" : errors.front());
    return runner.run();
}

TEST(ScenarioFaults, ALineThatThrowsFailsTheRun) {
    Engine engine;
    ScenarioCommands::add("explode", {"explode", nullptr, [](ScenarioRunner&, auto&) {
        throw std::out_of_range("index 7 is past the end");
    }});
    LogCapture log;
    EXPECT_EQ(runLines(engine, "echo before\nexplode\necho after\n"), 1);
    EXPECT_TRUE(log.contains("index 7 is past the end"));
    EXPECT_TRUE(log.contains("before"));
    EXPECT_FALSE(log.contains("after")) << "the run stops at the failed line";
}

TEST(ScenarioFaults, LoadingAFaultySceneFailsTheRunAndKeepsTheScene) {
    Engine engine;
    const auto dir = testsupport::scratchDir();
    std::ofstream(dir / "good.json") << R"({"objects": [{"name": "Here"}]})";
    std::ofstream(dir / "huge.json") << R"({"objects": [{"name": "Level", "position": [0, 1e309, 0]}]})";
    std::ofstream(dir / "list.json") << R"({"scenes": [{"name": "Good", "file": ")" + (dir / "good.json").string() +
                                            R"("}, {"name": "Huge", "file": ")" + (dir / "huge.json").string() + R"("}]})";
    ASSERT_TRUE(engine.system<SceneSystem>().loadSceneList((dir / "list.json").string()));
    LogCapture log;
    EXPECT_EQ(runLines(engine, "load Good\nwait 1 frames\nload Huge\nwait 1 frames\n"), 1);
    EXPECT_TRUE(log.contains("huge.json: line 1, column 48: /Level: position[1]: number too large for a double"))
        << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Good");
    EXPECT_NE(engine.findByPath("/Here"), nullptr);
}

}  // namespace
