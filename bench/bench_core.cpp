// Engine core costs: per-frame dispatch, idle timers, scene loading.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace {

class Empty : public Component {
    TRUCK_COMPONENT(Empty)
public:
    float f = 0;
    void Update() override {}
    void LateUpdate() override {}
    void Nothing() {}
    Routine sleepLong() { co_await WaitForSeconds(1e6f); }
};
TRUCK_REGISTER(Empty) {
    r.field("f", &Empty::f);
    r.method("Nothing", &Empty::Nothing);
}

// One frame with 10,000 active components that have empty Update and
// LateUpdate: the cost of the dispatch itself.
void BM_FrameDispatch10k(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.createObject("o")->AddComponent<Empty>();
    engine.frame(1.0f / 60);  // Start
    for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 pending delayed calls and 10,000 waiting routines,
// none of them due.
void BM_FrameIdleTimers(benchmark::State& state) {
    Engine engine;
    GameObject* g = engine.createObject("timers");
    for (int i = 0; i < 100; ++i) {
        auto* c = g->AddComponent<Empty>();
        for (int k = 0; k < 100; ++k) {
            c->Invoke("Nothing", 1e6f + static_cast<float>(k));
            c->StartCoroutine(c->sleepLong());
        }
    }
    if (engine.delayedCalls().pendingCount() != 10000 || engine.routines().liveCount() != 10000) {
        state.SkipWithError("setup failed");
        return;
    }
    // The components' empty Update/LateUpdate are not the subject here.
    for (auto& c : g->components()) c->setEnabled(false);
    for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_FrameIdleTimers)->Unit(benchmark::kMicrosecond);

std::string sceneOf(int objects) {
    std::string s = R"({"objects": [)";
    const int perRoot = 50;
    for (int r = 0; r < objects / perRoot; ++r) {
        if (r) s += ",";
        s += R"({"name": "Root)" + std::to_string(r) + R"(", "position": [1, 2, 3], "children": [)";
        for (int c = 0; c < perRoot - 1; ++c) {
            if (c) s += ",";
            s += R"({"name": "C)" + std::to_string(c) + R"(", "position": [0.5, 0, 2], "rotation": [0, 90, 0],
                     "components": [{"type": "Empty", "f": 1.5}]})";
        }
        s += "]}";
    }
    return s + "]}";
}

// Reading and building a 5,000-object scene file (dormant trees, all
// fields set), the work a scene load does before activation.
void BM_LoadScene5000(benchmark::State& state) {
    Engine engine;
    const std::string text = sceneOf(5000);
    for (auto _ : state) {
        LoadedTrees t = SceneLoader::loadText(text, "bench.json");
        if (!t.ok()) { state.SkipWithError(t.errors.front().c_str()); return; }
        benchmark::DoNotOptimize(t.roots.data());
    }
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// The whole load: build, then activate (Awake/OnEnable) and end it again.
void BM_LoadAndActivateScene5000(benchmark::State& state) {
    Engine engine;
    const std::string text = sceneOf(5000);
    for (auto _ : state) {
        LoadedTrees t = SceneLoader::loadText(text, "bench.json");
        engine.adoptLive(std::move(t.roots));
        state.PauseTiming();
        engine.unloadScene();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndActivateScene5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
