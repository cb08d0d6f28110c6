// The first frames of the main menu and of the play scene in a window
// (Xvfb, the software renderer): each run opens a fresh window, so a fresh
// GL context whose draw states the driver has not built yet, as a player's
// start of the game has. Reports, in milliseconds, the scene's load (the
// part behind the loading screen), its first frame, its second, and the
// median of the eight after, for the menu and then level 1 of the play
// scene loaded from it.
//     xvfb-run -a -s '-screen 0 1280x720x24' taskset -c 0-3 build/bench/bench/bench_first_frames
// Without a display it reports an error instead of a figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "menus/LevelSelection.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

struct SceneTimes {
    double load = 0, first = 0, second = 0, later = 0;
    size_t draws = 0;  // draw calls of the first frame: something was really drawn
};

bool openAndTime(GameWindow& window, const char* scene, SceneTimes& t) {
    auto start = std::chrono::steady_clock::now();
    if (!SceneManager::LoadScene(scene)) return false;
    t.load = msSince(start);
    start = std::chrono::steady_clock::now();
    window.frame(kFrame);
    t.first = msSince(start);
    t.draws = RenderSystem::get().renderer().lastFrame().drawCalls;
    start = std::chrono::steady_clock::now();
    window.frame(kFrame);
    t.second = msSince(start);
    std::vector<double> rest;
    for (int i = 0; i < 8; ++i) {
        start = std::chrono::steady_clock::now();
        window.frame(kFrame);
        rest.push_back(msSince(start));
    }
    std::nth_element(rest.begin(), rest.begin() + 4, rest.end());
    t.later = rest[4];
    return SceneManager::GetActiveSceneName() == scene;
}

void BM_FirstSceneFrames(benchmark::State& state) {
    LogConfig::setConsole(false);
    SceneTimes menu, play;
    int quality = -1;
    for (auto _ : state) {
        Engine engine;
        static const std::string dir =
            (std::filesystem::temp_directory_path() / ("truckgame-bench-ff-" + std::to_string(::getpid()))).string();
        PlayerPrefs::open(dir, true);
        game::GameEnums::setHelp(1);
        GameWindow window(engine);
        Options options;
        options.width = 1280;
        options.height = 720;
        if (!window.open(options)) {
            state.SkipWithError("no window (run under a display, e.g. xvfb-run)");
            return;
        }
        if (!openAndTime(window, "0_MenuScene", menu) || menu.draws == 0) {
            state.SkipWithError("the menu scene did not open or drew nothing");
            return;
        }
        game::LevelSelection::levelToLoad = 1;
        if (!openAndTime(window, "1_PlayArea", play) || play.draws == 0) {
            state.SkipWithError("the play scene did not open or drew nothing");
            return;
        }
        quality = int(RenderSystem::get().graphicsLevel());
        window.close();
    }
    state.counters["menu_load_ms"] = menu.load;
    state.counters["menu_first_ms"] = menu.first;
    state.counters["menu_second_ms"] = menu.second;
    state.counters["menu_later_ms"] = menu.later;
    state.counters["play_load_ms"] = play.load;
    state.counters["play_first_ms"] = play.first;
    state.counters["play_second_ms"] = play.second;
    state.counters["play_later_ms"] = play.later;
    state.counters["quality"] = double(quality);
}
// One window per repetition: a fresh context each time.
BENCHMARK(BM_FirstSceneFrames)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
