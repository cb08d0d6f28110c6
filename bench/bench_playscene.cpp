// The play scene with level 1, headless: the cost of one frame of game
// logic plus physics while the truck drives, and how much faster than real
// time a whole drive runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/GameEnums.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens level 1 with the help page already seen, starts the engine and
// puts the truck in motion; false when the scene cannot be opened.
bool openLevel1(Engine& engine) {
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    if (!SceneManager::LoadScene("1_PlayArea")) return false;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return false;
    vc->KillOrStartEngine();
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    return vc->engineRunning;
}

// Drives the truck into the trailer's coupling volume and waits until the
// trailer has come alive behind it.
bool hitchTrailer(Engine& engine) {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    GameObject* volume = engine.findByPath("/Levels/Level1/TrailerCouplingVolume");
    if (!vc || !volume) return false;
    vc->transform().setPosition(volume->transform().position());
    vc->transform().setRotation(volume->transform().rotation());
    for (int i = 0; i < 90; ++i) engine.frame(kFrame);
    return true;
}

void holdGas() {
    if (VehicleController* vc = VehicleController::activePlayerVehicle()) {
        vc->gasInput = 1;
        vc->steerInput = 0;
    }
}

void BM_PlaySceneFrame(benchmark::State& state) {
    Engine engine;
    if (!openLevel1(engine)) {
        state.SkipWithError("the play scene with level 1 could not be opened");
        return;
    }
    for (auto _ : state) {
        holdGas();
        engine.frame(kFrame);
    }
    if (VehicleController* vc = VehicleController::activePlayerVehicle()) state.counters["kmh"] = vc->speed;
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with the trailer hitched and its cargo aboard: every system of
// the level active.
void BM_PlaySceneFrameWithTrailer(benchmark::State& state) {
    Engine engine;
    if (!openLevel1(engine) || !hitchTrailer(engine)) {
        state.SkipWithError("the play scene with level 1 and its trailer could not be set up");
        return;
    }
    for (auto _ : state) {
        holdGas();
        engine.frame(kFrame);
    }
}
BENCHMARK(BM_PlaySceneFrameWithTrailer)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Four minutes of game time driving (the level's clock), measured as game
// seconds per wall second.
void BM_RealTimeFactor(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        if (!openLevel1(engine)) {
            state.SkipWithError("the play scene with level 1 could not be opened");
            return;
        }
        const int frames = static_cast<int>(240.0f / kFrame);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            holdGas();
            engine.frame(kFrame);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_wall_s"] = 240.0 / wall;
    }
}
BENCHMARK(BM_RealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
