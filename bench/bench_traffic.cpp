// Level 1's traffic, headless in the play scene: the cost of one frame with
// every traffic car driving, waiting and looking ahead, against the same
// level with its traffic switched off before it spawned; and how that cost
// grows with the number of cars (0, 11 as the level has, 50, 200), the
// truck standing at its spawn point.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "traffic/CreateAIplayers.h"
#include "traffic/MovingAICar.h"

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
    RenderSystem::get().setDeferredSync(true);  // as a headless run of the game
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

// Spreads `cars` spawn markers evenly along the level's two traffic loops
// (in proportion to their lengths), each facing along its loop, in place
// of the level's own markers. Runs before the spawners start.
bool setCarCount(Engine& engine, int cars) {
    const char* spawners[] = {"/Levels/Level1/Traffic/NorthSouthSpawner", "/Levels/Level1/Traffic/EastWestSpawner"};
    std::vector<std::pair<game::CreateAIplayers*, std::vector<Vec3>>> loops;
    float total = 0;
    for (const char* path : spawners) {
        GameObject* g = engine.findByPath(path);
        auto* spawner = g ? g->GetComponent<game::CreateAIplayers>() : nullptr;
        if (!spawner || spawner->Waypointscontainers.empty() || !spawner->Waypointscontainers[0].get()) return false;
        GameObject* route = spawner->Waypointscontainers[0].get();
        std::vector<Vec3> pts;
        for (size_t i = 0; i < route->childCount(); ++i) pts.push_back(route->child(i)->transform().position());
        for (size_t i = 0; i + 1 < pts.size(); ++i) total += glm::distance(pts[i], pts[i + 1]);
        loops.push_back({spawner, pts});
    }
    int placed = 0;
    for (size_t k = 0; k < loops.size(); ++k) {
        auto& [spawner, pts] = loops[k];
        float length = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) length += glm::distance(pts[i], pts[i + 1]);
        const int n = k + 1 == loops.size() ? cars - placed : int(std::lround(cars * length / total));
        placed += n;
        spawner->Allvehicles.clear();
        for (int j = 0; j < n; ++j) {
            float s = (float(j) + 0.5f) * length / float(n);
            size_t i = 0;
            while (i + 2 < pts.size() && s > glm::distance(pts[i], pts[i + 1])) s -= glm::distance(pts[i], pts[i + 1]), ++i;
            const Vec3 dir = pts[i + 1] - pts[i];
            Transform& at = engine.createObject("marker")->transform();
            at.setPosition(pts[i] + glm::normalize(dir) * s + Vec3(0, 0.6f, 0));
            at.setRotation(eulerDegrees(0, glm::degrees(std::atan2(dir.x, dir.z)), 0));
            spawner->CreateObjectsnow(at, int(i), j);
        }
    }
    return true;
}

size_t movingCars() {
    size_t n = 0;
    Engine::get().forEachRoot([&](GameObject& g) {
        if (g.name().rfind("AI_Moving_Vehicle", 0) != 0 || g.childCount() == 0) return;
        if (auto* rb = g.child(0)->GetComponent<Rigidbody>(); rb && glm::length(rb->velocity()) > 1.0f) ++n;
    });
    return n;
}

// One frame of level 1 with `cars` traffic cars, the truck standing.
void BM_TrafficCars(benchmark::State& state) {
    Engine engine;
    LogConfig::setConsole(false);
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("truckgame-bench-" + std::to_string(::getpid()))).string();
    PlayerPrefs::open(dir, true);
    game::GameEnums::setHelp(1);
    game::LevelSelection::levelToLoad = 1;
    const int cars = int(state.range(0));
    RenderSystem::get().setDeferredSync(true);
    if (!SceneManager::LoadScene("1_PlayArea")) { state.SkipWithError("the play scene could not be opened"); return; }
    engine.frame(kFrame);
    if (!setCarCount(engine, cars)) { state.SkipWithError("level 1's traffic spawners are not where expected"); return; }
    for (int i = 0; i < 240; ++i) engine.frame(kFrame);
    if (carCount() != size_t(cars)) { state.SkipWithError("the spawners did not make the cars asked for"); return; }
    for (auto _ : state) engine.frame(kFrame);
    state.counters["cars"] = double(carCount());
    state.counters["moving"] = double(movingCars());
}
BENCHMARK(BM_TrafficCars)->Arg(0)->Arg(11)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
