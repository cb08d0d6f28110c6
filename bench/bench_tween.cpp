// Tween engine costs: one tween step with 10,000 running tweens, and a frame
// of 10,000 objects each asking again for the tween they already run.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

// A mix like the menus': moves, scales, punches and counters with a
// callback, all looping so none ends while measured.
void startMix(Engine& engine, int n, float* sink) {
    for (int i = 0; i < n; ++i) {
        GameObject& g = *engine.createObject("o");
        const float f = static_cast<float>(i % 97);
        switch (i % 4) {
            case 0: Tween::moveX(g, f, 1.0f).setEase(Ease::easeInOutBack).setLoop(LoopMode::pingPong); break;
            case 1: Tween::scale(g, Vec3(1.5f), 0.8f).setEase(Ease::easeOutExpo).setLoop(LoopMode::loop); break;
            case 2: Tween::punchScale(g, Vec3(0.1f), 0.5f).setLoop(LoopMode::loop); break;
            case 3:
                Tween::value(g, 0, f, 1.2f).setLoop(LoopMode::loop).setOnUpdate([sink](float v) { *sink += v; });
                break;
        }
    }
}

void BM_TweenStep(benchmark::State& state) {
    Engine engine;
    float sink = 0;
    const int n = static_cast<int>(state.range(0));
    startMix(engine, n, &sink);
    TweenSystem& tweens = Tween::system();
    if (tweens.runningCount() != static_cast<size_t>(n)) {
        state.SkipWithError("not every tween is running");
        return;
    }
    for (auto _ : state) {
        tweens.onTweens(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(sink);
    }
}
// The target: 10,000 running tweens in at most 1 ms. The smaller run shows
// how the cost scales once everything fits in the cache.
BENCHMARK(BM_TweenStep)->Arg(10000)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The map pointer's way: a request every frame that matches the running
// tween and is ignored.
void BM_IdenticalRequests10k(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        objects.push_back(engine.createObject("p"));
        Tween::scale(*objects.back(), Vec3(5, 5, 1), 1e6f).setEase(Ease::punch);
    }
    for (auto _ : state) {
        for (GameObject* g : objects) {
            TweenId id = Tween::scale(*g, Vec3(5, 5, 1), 1e6f).setEase(Ease::punch);
            benchmark::DoNotOptimize(id);
        }
    }
}
BENCHMARK(BM_IdenticalRequests10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
