// Frames per second in a window: level 1 of the play scene with its
// traffic, drawn by the game's own camera while a scripted driver takes
// the truck down the main road at 50 km/h (the same fixed flight every
// run: fixed 1/60 s frame times, so every run draws the same pictures).
// Run it under a display, e.g. for the software renderer
//     xvfb-run -a -s '-screen 0 1280x720x24' taskset -c 0-3 build/bench/bench/bench_window
// Without a display it reports an error instead of a figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "RoadDriver.h"
#include "menus/LevelSelection.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/GameEnums.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCruiseKmh = 50.0f;

void BM_WindowFrame(benchmark::State& state) {
    LogConfig::setConsole(false);
    Engine engine;
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    if (state.range(2) >= 0) PlayerPrefs::SetInt("graphics", int(state.range(2)));  // else the machine's default
    GameWindow window(engine);
    Options options;
    options.width = int(state.range(0));
    options.height = int(state.range(1));
    if (!window.open(options)) {
        state.SkipWithError("no window (run under a display, e.g. xvfb-run)");
        return;
    }
    if (!SceneManager::LoadScene("1_PlayArea")) {
        state.SkipWithError("the play scene could not be opened");
        return;
    }
    for (int i = 0; i < 30; ++i) window.frame(kFrame);
    VehicleController* vc = VehicleController::activePlayerVehicle();
    bench::RoadDriver driver;
    if (!vc || !driver.load(engine, {"/Levels/Level1/Road/MainRoadA", "/Levels/Level1/Road/MainRoadB"})) {
        state.SkipWithError("level 1 has no player truck or no main road where expected");
        return;
    }
    vc->KillOrStartEngine();
    driver.placeRig(*vc, nullptr, Vec3(420, 0, 448), kCruiseKmh);
    auto drive = [&] {
        if (VehicleController* v = VehicleController::activePlayerVehicle()) driver.drive(*v, kCruiseKmh);
        window.frame(kFrame);
    };
    for (int i = 0; i < int(6.0f / kFrame); ++i) drive();  // shaders compiled, truck up to speed
    vc = VehicleController::activePlayerVehicle();
    if (!vc || vc->speed < 0.8f * kCruiseKmh) {
        state.SkipWithError("the truck does not drive the road");
        return;
    }
    size_t frames = 0, triangles = 0, draws = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drive();
        const FrameStats& s = RenderSystem::get().renderer().lastFrame();
        triangles += s.triangles;
        draws += s.drawCalls + s.shadowDrawCalls;
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = double(frames) / wall;
    state.counters["triangles"] = double(triangles) / double(frames);
    state.counters["draw_calls"] = double(draws) / double(frames);
    vc = VehicleController::activePlayerVehicle();
    state.counters["kmh"] = vc ? vc->speed : 0;
    state.counters["quality"] = double(int(RenderSystem::get().graphicsLevel()));
    window.close();
}
// 10 s of the drive (140 m of road) at 1280 x 720, at the graphics quality
// the machine gets by default (-1), then at low (0), medium (1) and high (2).
BENCHMARK(BM_WindowFrame)->ArgNames({"w", "h", "quality"})->Args({1280, 720, -1})->Args({1280, 720, 0})->Args({1280, 720, 1})->Args({1280, 720, 2})->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
