// Level 1's traffic, headless in the play scene: the cost of one frame with
// every traffic car driving, waiting and looking ahead, against the same
// level with its traffic switched off before it spawned.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "traffic/CreateAIplayers.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens level 1 of the play scene (help already seen), with or without its
// traffic, and lets the cars get going; false when the scene cannot be opened.
bool openLevel1(Engine& engine, bool traffic) {
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    if (!SceneManager::LoadScene("1_PlayArea")) return false;
    engine.frame(kFrame);  // the scene goes live; the level is switched on in its first frame
    GameObject* t = engine.findByPath("/Levels/Level1/Traffic");
    if (!t) return false;
    if (!traffic) t->SetActive(false);
    for (int i = 0; i < 240; ++i) engine.frame(kFrame);
    return true;
}

size_t carCount() {
    size_t n = 0;
    Engine::get().forEachRoot([&](GameObject& g) { n += g.name().rfind("AI_Moving_Vehicle", 0) == 0; });
    return n;
}

void frames(benchmark::State& state, bool traffic) {
    Engine engine;
    if (!openLevel1(engine, traffic)) {
        state.SkipWithError("the play scene with level 1 could not be opened");
        return;
    }
    for (auto _ : state) engine.frame(kFrame);
    state.counters["cars"] = double(carCount());
}

void BM_Level1FrameWithTraffic(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_Level1FrameWithTraffic)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Level1FrameWithoutTraffic(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_Level1FrameWithoutTraffic)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
