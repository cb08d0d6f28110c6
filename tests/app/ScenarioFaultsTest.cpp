// A script line that goes wrong fails the run: a line that throws, and a
// load of a scene file the loader refuses (which leaves the scene as it was).
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

// Scripts are fed as text to a ScenarioRunner over a live Engine, and the run's exit code is read
// together with the captured log or stdout. Each test first registers the extra commands or scene
// files its script needs, because the text is parsed in full before the first line runs. The
// helper parses and runs in one go, taking 1/60 s as its step. It uses EXPECT since gtest's ASSERT
// cannot return from a function with a result, so a parse failure is recorded and the run is still
// attempted.
int runLines(Engine& engine, const std::string& script) {
    ScenarioRunner runner(engine, 1.0f / 60, 0);
    std::vector<std::string> errors;
    EXPECT_TRUE(runner.parse(script, "t.script", errors)) << (errors.empty() ? "" : errors.front());
    return runner.run();
}

TEST(ScenarioFaults, ALineThatThrowsFailsTheRun) {
    Engine engine;
    // The command must be registered before runLines, since parsing refuses a word it does not
    // know.
    ScenarioCommands::add("explode", {"explode", nullptr, [](ScenarioRunner&, auto&) {
        throw std::out_of_range("index 7 is past the end");
    }});
    LogCapture log;
    // The exception has to be caught inside run(): it comes back as code 1 instead of escaping
    // into the test.
    EXPECT_EQ(runLines(engine, "echo before\nexplode\necho after\n"), 1);
    EXPECT_TRUE(log.contains("index 7 is past the end"));
    EXPECT_TRUE(log.contains("before"));
    EXPECT_FALSE(log.contains("after")) << "the run stops at the failed line";
}

TEST(ScenarioFaults, LoadingAFaultySceneFailsTheRunAndKeepsTheScene) {
    Engine engine;
    const auto dir = testsupport::scratchDir();
    std::ofstream(dir / "good.json") << R"({"objects": [{"name": "Here"}]})";
    // The largest double is about 1.8e308, so 1e309 is valid JSON text that has no finite value.
    std::ofstream(dir / "huge.json") << R"({"objects": [{"name": "Level", "position": [0, 1e309, 0]}]})";
    // The raw string is closed and reopened around each path, so the list points at the two files
    // just written.
    std::ofstream(dir / "list.json") << R"({"scenes": [{"name": "Good", "file": ")" + (dir / "good.json").string() +
                                            R"("}, {"name": "Huge", "file": ")" + (dir / "huge.json").string() + R"("}]})";
    ASSERT_TRUE(engine.system<SceneSystem>().loadSceneList((dir / "list.json").string()));
    LogCapture log;
    // Code 1 alone would not tell a refused file from a name absent from the list, so the message
    // is checked as well.
    EXPECT_EQ(runLines(engine, "load Good\nwait 1 frames\nload Huge\nwait 1 frames\n"), 1);
    // Column 48 is the "1" of 1e309, counted from 1, and position[1] is the y part, counted from
    // 0.
    EXPECT_TRUE(log.contains("huge.json: line 1, column 48: /Level: position[1]: number too large for a double"))
        << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Good");
    EXPECT_NE(engine.findByPath("/Here"), nullptr);
}

}  // namespace

// The runner's capture is bounded; an expectation it can no longer answer
// exactly fails instead of passing.
TEST(ScenarioFaults, LogExpectationsStayExactOrFailLoudly) {
    Engine engine;
    ScenarioCommands::add("repeat", {"repeat", nullptr, [](ScenarioRunner&, auto&) {
        // At 60 frames a second, 200000 lines are about 55 minutes of one line per frame.
        for (int i = 0; i < 200000; ++i) Debug::Log("Autopilot::Truedirection::1");
    }});
    ScenarioCommands::add("flood", {"flood", nullptr, [](ScenarioRunner&, auto&) {
        const std::string pad(100, '.');
        // The number makes each line different, so repeats cannot be folded together. With the
        // padding a line is 110 to 115 characters, over 20 MB in total.
        for (int i = 0; i < 200000; ++i) Debug::Log("distinct " + std::to_string(i) + pad);
    }});
    EXPECT_EQ(runLines(engine, "echo early\nrepeat\nexpect log early\nexpect nolog \"never written\"\n"), 0)
        << "a line a frame for an hour keeps the capture exact";
    testing::internal::CaptureStdout();
    const int code = runLines(engine, "echo early\nflood\nexpect log early\nexpect nolog \"never written\"\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("FAILED line 4"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot tell: the log capture's bound was reached"), std::string::npos) << out;
}

// An error long before the end is still seen by `expect noerrors`, though
// the capture keeps only the recent lines in order.
TEST(ScenarioFaults, NoErrorsSeesAnErrorThatLeftTheRecentLines) {
    Engine engine;
    ScenarioCommands::add("errorline", {"errorline", nullptr, [](ScenarioRunner&, auto&) {
        Debug::LogError("the early fault");
    }});
    ScenarioCommands::add("chatter", {"chatter", nullptr, [](ScenarioRunner&, auto&) {
        for (int i = 0; i < 5000; ++i) Debug::Log("Autopilot::Truedirection::1");
    }});
    testing::internal::CaptureStdout();
    const int code = runLines(engine, "echo fine\nexpect noerrors\nerrorline\nchatter\nexpect noerrors\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("FAILED line 5"), std::string::npos) << out;
    EXPECT_NE(out.find("1: \"the early fault\""), std::string::npos) << out;
}
