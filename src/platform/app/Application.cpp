#include "platform/app/Application.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/app/AdEscapeKey.h"
#include "platform/app/PlayerVehicleInput.h"
#include "platform/app/ScriptFile.h"
#include "platform/app/Scenario.h"
#include "platform/app/WindowLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Random.h"

namespace platform {
namespace {
Application::StartupHook& hook() {
    static Application::StartupHook h;
    return h;
}

// Saved progress, random seed, log file and the input system: the same for
// both kinds of run.
void commonSetup(Engine& engine, const Options& o) {
    if (!o.logFile.empty()) LogConfig::setFile(o.logFile);
    Random::seed(o.seed);
    PlayerPrefs::open(resolveDataDir(o.dataDir), o.freshData);
    engine.system<InputSystem>();
    engine.system<PlayerVehicleInput>();
    engine.system<AdEscapeKey>();
}

// A player in a window wants a terminal that stays readable: the game's
// diagnostics (some written every frame) go to a log file in the data
// folder, and the console shows only warnings and errors.
void quietConsoleForPlay(const Options& o) {
    if (o.verbose) return;
    std::string file = o.logFile;
    if (file.empty()) {
        file = resolveDataDir(o.dataDir) + "/truckgame.log";
        if (!LogConfig::setFile(file)) return;  // keep everything on the console then
    }
    std::printf("truckgame: the debug log is in %s (--verbose prints it here too)\n", file.c_str());
    std::fflush(stdout);
    LogConfig::setConsoleLevel(LogLevel::Warning);
}

// The first scene: --scene, else the first of the scene list.
bool openFirstScene(const Options& o) {
    SceneSystem& scenes = SceneManager::system();
    std::string first = o.scene;
    if (first.empty() && !scenes.list().empty()) first = scenes.list().front().first;
    if (first.empty()) {
        Debug::LogError("no scene to open: the scene list " + dataPath("scenes/scenes.json") + " is empty or missing");
        return false;
    }
    return SceneManager::LoadScene(first);
}
}  // namespace

void Application::setStartupHook(StartupHook h) { hook() = std::move(h); }

int Application::main(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "truckgame: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::printf("%s", usageText());
        return 0;
    }
    return options->headless ? runHeadless(*options) : runWindowed(*options);
}

// Reads and checks a script; prints each bad line. False on any fault.
static bool prepareScript(const Options& o, ScenarioRunner& runner) {
    std::string scriptText, error;
    if (!readScriptFile(o.script, scriptText, error)) {
        std::fprintf(stderr, "truckgame: cannot read script %s: %s\n", o.script.c_str(), error.c_str());
        return false;
    }
    std::vector<std::string> errors;
    if (!runner.parse(scriptText, o.script, errors)) {
        for (auto& e : errors) std::fprintf(stderr, "truckgame: bad script line: %s\n", e.c_str());
        return false;
    }
    return true;
}

static int finishScript(Engine& engine, int code) {
    std::printf("%s after %lld frames, %.3f s of game time\n", code == 0 ? "scenario passed" : "scenario FAILED",
                static_cast<long long>(engine.time().frameCount), engine.time().time);
    return code;
}

// A --scene that is not in the scene list is a bad option (exit code 2),
// named, before anything runs.
static bool sceneOptionKnown(const Options& o) {
    if (o.scene.empty() || !SceneManager::system().fileOf(o.scene).empty()) return true;
    std::fprintf(stderr, "truckgame: --scene %s: no such scene in the scene list %s\n", o.scene.c_str(),
                 dataPath("scenes/scenes.json").c_str());
    return false;
}

int Application::runHeadless(const Options& o) {
    Engine engine;
    // Lines from other threads (the ad service's) carry no frame stamp: the
    // frame and time belong to the main thread.
    const auto mainThread = std::this_thread::get_id();
    LogConfig::setPrefixProvider([&engine, mainThread] {
        if (std::this_thread::get_id() != mainThread) return std::string("[service] ");
        char buf[64];
        std::snprintf(buf, sizeof buf, "[f%lld t=%.3f] ", static_cast<long long>(engine.time().frameCount),
                      engine.time().time);
        return std::string(buf);
    });
    struct PrefixReset { ~PrefixReset() { LogConfig::setPrefixProvider({}); } } prefixReset;
    commonSetup(engine, o);
    if (!sceneOptionKnown(o)) return 2;
    // Nothing is drawn: renderers reach the render world only when read.
    engine.system<RenderSystem>().setDeferredSync(true);
    ScenarioRunner runner(engine, o.frameTime, o.maxSeconds);
    runner.setSeed(uint64_t(o.seed));
    if (!prepareScript(o, runner)) return 2;
    if (hook() && !hook()(engine, o)) return 2;
    if (!o.scene.empty() && !openFirstScene(o)) return finishScript(engine, 1);
    return finishScript(engine, runner.run());
}

int Application::runWindowed(const Options& o) {
    // Real sound where there is a device; headless runs stay on the null one.
    AudioSystem::setDefaultOutput(AudioOutput::Auto);
    Engine engine;
    commonSetup(engine, o);
    if (!sceneOptionKnown(o)) return 2;
    if (o.script.empty()) {
        quietConsoleForPlay(o);
        if (hook() && !hook()(engine, o)) return 2;
        if (!openFirstScene(o)) return 1;
        return runWindowLoop(engine, o);
    }
    ScenarioRunner runner(engine, o.frameTime, o.maxSeconds);
    runner.setSeed(uint64_t(o.seed));
    if (!prepareScript(o, runner)) return 2;
    if (hook() && !hook()(engine, o)) return 2;
    if (!o.scene.empty() && !openFirstScene(o)) return finishScript(engine, 1);
    return finishScript(engine, runWindowScript(engine, o, runner));
}

}  // namespace platform
